// BrushMachinePlayer: plays a BrushMachine step as a person does. After a reaction time the
// finger goes down on a seeded point of the middle of the car and drags left and right so that
// brush 1 keeps travelling: it turns before brush 1 gets within a fifth of its travel of either
// limit (a brush pressed against its limit scrubs nothing), and also before the finger would
// leave the screen. Brush 1 is moved at a human 2.5-3.5 world units per second (the finger moves
// that divided by the step's `sensitive`). A press the step did not take is lifted and tried
// again; when the step stops executing the finger lifts.
#pragma once

#include "autoplay/step_player.hpp"

namespace ls::autoplay {

class BrushMachinePlayer : public StepPlayer {
 public:
  explicit BrushMachinePlayer(Engine& engine) : engine_(engine) {}
  void Play(game::BaseStep& step, Finger& finger) override;
  void Stop(Finger& finger) override;

  // World units per second brush 1 is moved at, before jitter.
  static constexpr float kSpeed = 3.0f;

 private:
  Engine& engine_;
  bool pressQueued_ = false;
  float direction_ = 1.0f;
  float speed_ = kSpeed;
};

}  // namespace ls::autoplay
