// HammerPlayer: plays a Hammer step as a person does, with single taps. While the step is ready
// (executing) and the finger is free, it taps one of the glass pieces still showing (the one
// nearest the hammer) at a seeded point well inside the piece, after a human reaction time of
// 0.3-0.7 s. While the hammer travels and swings the step is not executing, so the player waits;
// a tap that missed (the camera still moving, say) simply leads to the next one.
#pragma once

#include "autoplay/step_player.hpp"
#include "engine/core/math.hpp"

namespace ls::game {
class Hammer;
}

namespace ls::autoplay {

class HammerPlayer : public StepPlayer {
 public:
  explicit HammerPlayer(Engine& engine) : engine_(engine) {}
  void Play(game::BaseStep& step, Finger& finger) override;
  // A tap in flight is left to finish: its release is already queued.
  void Stop(Finger& finger) override;

 private:
  Engine& engine_;
};

}  // namespace ls::autoplay
