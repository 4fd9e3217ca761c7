// FillerPlayer: plays a Filler step (sponge, brush, spray, trowel …) as a person does. It waits
// until the tool has come to rest, puts the finger down on it, then drags: the tool follows the
// finger's displacement, so each frame the finger moves by the screen offset that brings the tool
// a little closer to its target, at a human speed of a few world units per second. Targets are
// the points of the filler's own coverage grid that are not covered yet, nearest first with rows
// preferred (|dx| + 2|dy|), each aimed at with a small seeded offset well inside the fill radius;
// a point the tool cannot reach in 2.5 s (held back at the edge of the view) is given up. In
// trowel mode nothing differs: the step only starts executing once the trowel's loading motion is
// done, and the player is only asked to play an executing step. When the step stops executing the
// finger lifts.
#pragma once

#include <set>
#include <utility>

#include "autoplay/step_player.hpp"
#include "engine/core/math.hpp"

namespace ls::game {
class Filler;
}

namespace ls::autoplay {

class FillerPlayer : public StepPlayer {
 public:
  explicit FillerPlayer(Engine& engine) : engine_(engine) {}
  void Play(game::BaseStep& step, Finger& finger) override;
  void Stop(Finger& finger) override;

  // World units per second the tool is moved at, before jitter.
  static constexpr float kSpeed = 4.0f;
  // Seconds spent on one grid point before it is given up.
  static constexpr double kGiveUp = 2.5;
  // Seconds a hand waits at most for the tool to come to rest before it presses.
  static constexpr double kSettleWait = 1.5;

 private:
  bool PickTarget(const game::Filler& filler, Vec2 from);
  Engine& engine_;
  bool pressQueued_ = false;
  int row_ = -1, col_ = -1;
  Vec2 offset_{};
  double targetSince_ = 0.0;
  double waitSince_ = -1.0;
  float speed_ = kSpeed;
  std::set<std::pair<int, int>> givenUp_;
};

}  // namespace ls::autoplay
