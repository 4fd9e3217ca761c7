// WashPlayer: plays a Wash step (hose or foam gun) as a person does. It puts the finger down on
// the nozzle, then drags: the nozzle follows the finger's displacement (not its absolute place),
// so each frame it moves the finger by the screen offset that brings the nozzle a little closer
// to its target, at a human speed of a few world units per second. Targets are grid points of
// the level's coverage grid that the step has not covered yet, taken nearest first with rows
// preferred (|dx| + 2|dy|), so the path sweeps along the vehicle in rows. Each target gets a
// small seeded offset (well inside the cleaning radius); a target the nozzle cannot reach in
// 2.5 s (held back at the edge of the view) is given up. When the step stops executing the
// finger lifts.
#pragma once

#include <set>
#include <utility>

#include "autoplay/step_player.hpp"
#include "engine/core/math.hpp"

namespace ls::game {
class Wash;
}

namespace ls::autoplay {

class WashPlayer : public StepPlayer {
 public:
  explicit WashPlayer(Engine& engine) : engine_(engine) {}
  void Play(game::BaseStep& step, Finger& finger) override;
  void Stop(Finger& finger) override;

  // World units per second the nozzle is moved at, before jitter.
  static constexpr float kSpeed = 4.5f;

 private:
  bool PickTarget(const game::Wash& wash, Vec2 from);
  Engine& engine_;
  bool pressQueued_ = false;
  int row_ = -1, col_ = -1;
  Vec2 offset_{};
  double targetSince_ = 0.0;
  float speed_ = kSpeed;
  std::set<std::pair<int, int>> givenUp_;
};

}  // namespace ls::autoplay
