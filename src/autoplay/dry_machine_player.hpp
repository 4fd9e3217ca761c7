// DryMachinePlayer: plays a DryMachine step as a person does. Only holding time counts, wherever
// the finger is, so after a reaction time of 0.25-0.55 s the finger goes down on a seeded point
// of the middle of the car and stays down until the step is done. A press the step did not take
// (made before it was ready) is lifted and tried again; when the step stops executing the
// finger lifts.
#pragma once

#include "autoplay/step_player.hpp"

namespace ls::autoplay {

class DryMachinePlayer : public StepPlayer {
 public:
  explicit DryMachinePlayer(Engine& engine) : engine_(engine) {}
  void Play(game::BaseStep& step, Finger& finger) override;
  void Stop(Finger& finger) override;

 private:
  Engine& engine_;
  bool pressQueued_ = false;
};

}  // namespace ls::autoplay
