// WeldPlayer: plays a Weld step as a person does. It puts the finger down on the torch after a
// reaction time, drags it into the weld area and keeps it moving there: the torch follows the
// finger's displacement, so each frame the finger moves by the screen offset that brings the
// torch a little closer to its current target, a seeded random point inside `weldArea`, at a
// human speed of a few world units per second (each stroke's speed jittered by ±20 %). On reaching
// a target it picks the next one at once, so the torch never rests (holding still welds nothing).
// A target the torch cannot reach in 2.5 s (held back at the edge of the view) is replaced. When
// the step stops executing the finger lifts.
#pragma once

#include "autoplay/step_player.hpp"
#include "engine/core/math.hpp"

namespace ls::game {
class Weld;
}

namespace ls::autoplay {

class WeldPlayer : public StepPlayer {
 public:
  explicit WeldPlayer(Engine& engine) : engine_(engine) {}
  void Play(game::BaseStep& step, Finger& finger) override;
  void Stop(Finger& finger) override;

  // World units per second the torch is moved at, before jitter.
  static constexpr float kSpeed = 3.0f;

 private:
  void PickTarget(const game::Weld& weld);
  Engine& engine_;
  bool pressQueued_ = false;
  bool hasTarget_ = false;
  Vec2 target_{};
  double targetSince_ = 0.0;
  float speed_ = kSpeed;
};

}  // namespace ls::autoplay
