// Hammer: the glass-breaking step, driven by single taps. The level calls Hammering with the
// pointer's world position on a press while the step is executing. A tap sends the hammer to the
// point (0.2 s), swings hammerBody to hammerRotation (0.1 s), then looks at the colliders under
// the hammer: when any is a glass piece, the first in query order breaks (short vibration,
// soundvfx, a shake of the vehicle, hammerVFX, shards thrown, the piece hidden); otherwise a tap
// that lands on something plays hammerSound once. Every tap makes one sound at most, never the
// knock and the glass together. The swing comes back (0.2 s); the step is executing again,
// or, once every piece is hidden, the hammer leaves to the level's rightHidePos and onComplete runs.
// While a tap is being animated `executing` is false, so taps in that half second are ignored.
// Shards are hidden 2 s after the last break: each break stops every routine on the level object
// (a camera zoom still running included) and starts the hide timer again.
#pragma once

#include <vector>

#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/particle_system.hpp"
#include "game/Gameplay/Steps/BaseStep.hpp"

namespace ls::game {

class Hammer : public BaseStep {
 public:
  const char* StepName() const override { return "Hammer"; }
  Hammer() {
    targetCameraSize = 10.0f;
    zoomTime = 1.0f;
    resetCameraState = true;
  }

  std::vector<Handle<Collider2D>> glassPieces;
  std::vector<Handle<Rigidbody2D>> glassVFX;
  Handle<Transform> hammer;
  Handle<Transform> hammerBody;
  float hammerRotation = 45.0f;
  Handle<Transform> hammerOrigin;
  Handle<ParticleSystem> hammerVFX;
  float vfxStrength = 1.0f;
  float vfxAngleStrength = 30.0f;
  float vfxMaxAngle = 30.0f;
  Handle<Transform> hammerTUT;
  AudioClipPtr hammerSound;

  // The base behaviour, plus the trace line that tells which step kind is coming.
  void SetStepData(BaseLevel& lvl, Action levelCallback) override;
  void PrepHammer();
  void Hammering(Vec2 position);
  void BreakVFX();
  Routine IHideVFX();
  void StopHammer();
  bool FinishCheck();

  // Where the tool is, for the built-in player.
  Transform* tool() const { return hammer.Get(); }

 private:
  // The look under the hammer after the swing; true when a glass piece broke.
  bool Hit();
  void SwingBack();
};

}  // namespace ls::game
