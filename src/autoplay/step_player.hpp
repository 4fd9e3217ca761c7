// StepPlayer: how the built-in player works one kind of tool step with its finger. The player
// calls Play every frame while the step is executing and Stop once it no longer is; a step
// player only ever touches the game through the finger. MakeStepPlayer knows the step kinds
// the player has a strategy for ("Wash", "Filler", "Weld", "Hammer", "TrashCollect",
// "AirBlow", "Scrape", "AirPump", "WashMachine", "BrushMachine", "DryMachine"); it returns null for any
// other, and the player stops with an error naming the step.
#pragma once

#include <memory>
#include <string>

namespace ls {
class Engine;
}
namespace ls::game {
class BaseStep;
}

namespace ls::autoplay {

class Finger;

class StepPlayer {
 public:
  virtual ~StepPlayer() = default;
  // One frame of work on an executing step.
  virtual void Play(game::BaseStep& step, Finger& finger) = 0;
  // The step is no longer executing (done, or taken away): lift the finger.
  virtual void Stop(Finger& finger) = 0;
};

std::unique_ptr<StepPlayer> MakeStepPlayer(const std::string& stepName, Engine& engine);

}  // namespace ls::autoplay
