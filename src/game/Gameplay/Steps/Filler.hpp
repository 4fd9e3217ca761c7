// Filler: the general rub-over-an-area step (sponge, brush, cloth, spray, body filler, paint,
// grinder, wipe, heat gun, vacuum …). It works like the hose (Wash) with four differences:
//  - it builds its own coverage grid inside its own area collider (`fillArea`), (matrixRow + 1) ×
//    (matrixCol + 1) candidates with the edges included, keeping those the collider contains;
//  - the tool option the player chose (`chosenStepIndex` of the level) picks the tool icon, the
//    effect and, when `arrAnim` is set, the finish animation (in level 9 the first effect always);
//  - the tool may carry its own skeletal animation on its first child (`isAnim`) and loop a use
//    sound while held and an idle sound after each release (never before the first release);
//  - in trowel mode the tool's Trowel component plays its loading motion before input is taken.
// Progress is startupFill + targetFill × covered fraction; the step completes at 80 % coverage on
// screens of 9:16 or wider, 90 % on taller ones. Calling contract as BaseStep: SetStepData ->
// PrepFiller -> StartFilling / StopFilling / Filling from the level -> onComplete once.
// Trace: `step` set (step "Filler", points, trowel) and ready.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/Gameplay/Steps/BaseStep.hpp"

namespace ls {
class TypeRegistry;
class SkeletonAnimation;
}  // namespace ls

namespace ls::game {

class Filler : public BaseStep {
 public:
  const char* StepName() const override { return "Filler"; }
  std::vector<SpritePtr> optionSprites;
  Handle<SpriteRenderer> iconTool;
  std::vector<std::string> arrAnim;
  float startupFill = 0.0f;
  float targetFill = 1.0f;
  Handle<Collider2D> fillArea;
  Handle<Transform> filler;
  Handle<Transform> filler2;
  Handle<Transform> bound1, bound2;
  bool isAnim = false;
  std::string fillAnimStr;
  std::string finishAnimStr;
  float fillRadius = 0.5f;
  int matrixCol = 10;
  int matrixRow = 10;
  Handle<LineRenderer> linePreset;
  std::vector<Handle<ParticleSystem>> fillVFX;
  std::vector<std::vector<bool>> cleaned;
  int cleanedCount = 0;
  int cleanedTotal = 0;
  Vec2 pipeCurrent{};
  bool dragging = false;
  std::vector<std::vector<Vec2>> matrix;
  // Drops the grid points off the look the step works on (see SurfaceWork); run when it is ready.
  void KeepGridOnLook();
  Handle<GameObject> handTUT;
  AudioClipPtr soundUse;
  AudioClipPtr soundIdle;
  bool isTrowelTool = false;

  // Covered fraction that completes the step on a screen of this width / height.
  static float ThresholdFor(float aspect) { return aspect >= 0.5625f ? 0.8f : 0.9f; }

  void SetStepData(BaseLevel& lvl, Action levelCallback) override;
  void GeneratingMatrix();
  void PrepFiller();
  void StartFilling();
  void StopFilling();
  void Filling();
  void FillCheck();
  void AddPoint(Vec3 point);

  // Where the tool is, for the built-in player.
  Transform* tool() const { return filler.Get(); }
  // The effect of the chosen option (null when there is none), for the player and the tests.
  ParticleSystem* Effect() const;

 private:
  SkeletonAnimation* ToolAnimation() const;
  void PlayToolAnimation(const std::string& name) const;
  void Ready();
  void Complete();
};

// Registers "Filler" (the step base's fields and every scene field) and the "Trowel" component.
void RegisterFillerTypes(TypeRegistry& t);

}  // namespace ls::game
