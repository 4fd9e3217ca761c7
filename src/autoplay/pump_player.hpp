// PumpPlayer: plays an AirPump step as a person does, with single taps on the pump handle. While
// the step is ready (executing) and the finger is free, it taps a seeded point well inside the
// handle's collider after a human reaction time of 0.3-0.7 s. While a pumping animation plays the
// step is not executing, so the player waits; a tap that missed (the camera still moving, say)
// simply leads to the next one.
#pragma once

#include "autoplay/step_player.hpp"

namespace ls::autoplay {

class PumpPlayer : public StepPlayer {
 public:
  explicit PumpPlayer(Engine& engine) : engine_(engine) {}
  void Play(game::BaseStep& step, Finger& finger) override;
  // A tap in flight is left to finish: its release is already queued.
  void Stop(Finger& finger) override;

 private:
  Engine& engine_;
};

}  // namespace ls::autoplay
