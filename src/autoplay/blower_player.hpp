// BlowerPlayer: plays an AirBlow step as a person does. It puts the finger down on the blower
// after a reaction time and drags it from leaf to leaf: the blower follows the finger's
// displacement, so each frame the finger moves by the screen offset that brings the blower a
// little closer to the nearest leaf still lying there, at a human speed of a few world units per
// second (jittered ±20 % per leaf). Near its leaf it keeps circling it slightly, since a blower
// held still blows nothing. A leaf the blower cannot reach in 3 s (held back at the edge of the
// view) is passed over until every other leaf has been tried. When the step stops executing the
// finger lifts.
#pragma once

#include <vector>

#include "autoplay/step_player.hpp"
#include "engine/core/math.hpp"

namespace ls::game {
class AirBlow;
}

namespace ls::autoplay {

class BlowerPlayer : public StepPlayer {
 public:
  explicit BlowerPlayer(Engine& engine) : engine_(engine) {}
  void Play(game::BaseStep& step, Finger& finger) override;
  void Stop(Finger& finger) override;

  // World units per second the blower is moved at, before jitter.
  static constexpr float kSpeed = 4.0f;

 private:
  bool PickLeaf(const game::AirBlow& blow);
  Engine& engine_;
  bool pressQueued_ = false;
  int leaf_ = -1;
  double leafSince_ = 0.0;
  float speed_ = kSpeed;
  float circle_ = 0.0f;  // angle of the small circle near the leaf
  std::vector<int> passedOver_;
};

}  // namespace ls::autoplay
