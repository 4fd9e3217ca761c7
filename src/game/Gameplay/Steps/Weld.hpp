// Weld: the welding step. The player drags a torch over the vehicle; the weld animation on the
// level's `currentPhase` (the seam growing) is frozen (time scale 0) and advanced by hand only in
// frames in which the torch moved and stands inside `weldArea`: by animTime / weldTime × delta,
// so the whole animation takes weldTime seconds of moving welding. The step ends on that
// animation's completion event: the torch leaves to y -20, hides, and onComplete runs.
// Sparks (weldVFX) and the loop sound (weldsfx) run while the pointer is held, wherever the
// torch is. Every callback the step leaves behind (tweens, the completion listener) is owned by
// or guarded with the level, so a level destroyed mid-step leaves nothing that runs.
//
// RegisterWeldTypes names "Weld" and "Hammer" (hammer.hpp) with the step base's fields and
// every field the scene data sets, for level templates.
#pragma once

#include <string>

#include "engine/physics/collider2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/skeletal/track_entry.hpp"
#include "game/Gameplay/Steps/BaseStep.hpp"

namespace ls {
class TypeRegistry;
}

namespace ls::game {

class Weld : public BaseStep {
 public:
  const char* StepName() const override { return "Weld"; }
  Weld() {
    targetCameraSize = 10.0f;
    zoomTime = 1.0f;
    resetCameraState = true;
  }

  std::string animName;
  float weldTime = 10.0f;
  Handle<Collider2D> weldArea;
  Handle<Transform> welder;
  Handle<Transform> bound1, bound2;
  Handle<ParticleSystem> weldVFX;
  Vec2 welderCurrent{};
  bool dragging = false;
  float animTime = 0.0f;
  Handle<GameObject> handTUT;
  AudioClipPtr weldStart;
  AudioClipPtr weldsfx;
  float timePassed = 0.0f;

  void SetStepData(BaseLevel& lvl, Action levelCallback) override;
  void PrepWeld();
  void StartWelding();
  void StopWelding();
  void Welding();
  void Weld_Complete(TrackEntry& entry);

  // Where the tool is, for the built-in player.
  Transform* tool() const { return welder.Get(); }

 private:
  void Finish();
  // animName is not in the skeleton, has no length, or there is no currentPhase: the first weld
  // finishes the step, so the level can go on.
  bool missingAnimation_ = false;
};

void RegisterWeldTypes(TypeRegistry& t);

}  // namespace ls::game
