// AirBlow: the leaf blower step. The blower slides in as soon as the step is set (its world y in
// 0.5 s to 2.5, or 1 in level 9, on screens at least 9:16 wide; 0 on narrower ones), then the
// hand hint shows and the step executes. While the pointer is held the blower follows the
// pointer's displacement, kept inside the view centred on the world origin; the air effect and
// the looped sound (soundvfx) run. After every move each leaf within cleanRadius (inclusive) of
// the blower is blown: its body turns dynamic and is sent away from the blower at blowForce, its
// first child hides and the leaf itself hides 2 s later. Progress is blown / total leaves. The
// last leaf stops the step and the sound, the blower leaves to the level's downHidePos (0.5 s)
// and onComplete runs. A blower held still blows nothing, however close a leaf gets.
// The air effect is not stopped at completion: it leaves the view with the blower.
#pragma once

#include <vector>

#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/particle_system.hpp"
#include "game/Gameplay/Steps/BaseStep.hpp"

namespace ls::game {

class AirBlow : public BaseStep {
 public:
  const char* StepName() const override { return "AirBlow"; }
  AirBlow() {
    targetCameraSize = 10.0f;
    zoomTime = 1.0f;
    resetCameraState = true;
  }

  Handle<Transform> blower;
  Handle<Transform> bound1, bound2;
  float cleanRadius = 0.0f;  // scene data: no built-in reach
  float blowForce = 0.0f;    // scene data: no built-in speed
  Handle<ParticleSystem> vfx;
  std::vector<Handle<Rigidbody2D>> trash;
  std::vector<bool> cleaned;
  int cleanedCount = 0;
  int cleanedTotal = 0;
  bool dragging = false;
  Vec2 blowerCurrent{};
  Handle<GameObject> handTUT;

  void SetStepData(BaseLevel& lvl, Action levelCallback) override;
  void PrepBlow();
  void StartBlowing();
  void StopBlowing();
  void Blowing();
  void BlowCheck();

  // Where the tool is, for the built-in player.
  Transform* tool() const { return blower.Get(); }
};

}  // namespace ls::game
