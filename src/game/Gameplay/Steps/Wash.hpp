// Wash: the hose (or foam gun) step. The player drags the nozzle over the vehicle; water or foam
// comes out while the pointer is held, and the step completes when cleanThreshold of the level's
// coverage grid has been covered. The chosen water sets the nozzle sprite, the effect and the
// cleaning diameter (water level 1: 0.5, 2: 0.8, otherwise 1.6; doubled with isAdditionLv4).
#pragma once

#include <vector>

#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "game/Gameplay/Steps/BaseStep.hpp"

namespace ls::game {

class Wash : public BaseStep {
 public:
  const char* StepName() const override { return "Wash"; }
  std::vector<SpritePtr> optionSprites;
  Handle<Transform> pipe;
  Handle<Transform> bound1, bound2;
  float cleanThreshold = 0.8f;
  Handle<LineRenderer> linePreset;
  std::vector<Handle<ParticleSystem>> washVFX;
  Handle<GameObject> handTUT;
  std::vector<std::vector<bool>> cleaned;
  Vec2 pipeCurrent{};
  int cleanedCount = 0;
  int cleanedTotal = 0;
  bool dragging = false;
  float cleanRadius = 0.5f;
  bool isAdditionLv4 = false;

  static float DiameterFor(int waterLevel, bool doubled);

  void SetStepData(BaseLevel& lvl, Action levelCallback) override;
  void SetStepData(BaseLevel& lvl, int waterLevel, Action levelCallback);
  void PrepWash();
  void StartWashing();
  void StopWashing();
  void Washing();
  void CleanCheck();
  void AddPoint(Vec3 point);

  // The hose faces the way that keeps its grip on the screen: mirrored (held from the left, the
  // nozzle pointing right) once its working end is more than kFlipAt right of the view's centre,
  // back once it is more than kFlipAt left of it. The working end itself does not move.
  static constexpr float kFlipAt = 0.5f;
  bool mirrored() const { return mirrored_; }

  // Where the tool is, for the built-in player.
  Transform* tool() const { return pipe.Get(); }

 private:
  void FillFlags();
  bool FaceTool();
  bool mirrored_ = false;
  ParticleSystem* Effect() const;
};

}  // namespace ls::game
