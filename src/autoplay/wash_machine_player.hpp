// WashMachinePlayer: plays a WashMachine step as a person does. The arms swing by the finger's
// horizontal travel since the press, so the player puts the finger down after a reaction time
// (a seeded point on the middle of the car) and then drags left and right to swing the first
// nozzle onto the nearest grid point still dirty that the nozzle's arc can reach (within the
// cleaning radius of the circle it turns on, inside ±maxAngle): it works out the angle that
// brings the nozzle there and moves the finger toward the x that gives it, at a human 3-4 world
// units per second. Near its target it keeps swinging a little, since a trail point (and the
// coverage check) needs the nozzle to travel drawDistance. A point it has not covered in 2.5 s is
// given up. When the finger would have to leave the screen it lets go and grips again at the
// other side (the press re-reads the arms' angle). With nothing reachable left it sweeps the
// whole swing to and fro. When the step stops executing the finger lifts.
#pragma once

#include <set>
#include <utility>

#include "autoplay/step_player.hpp"
#include "engine/core/math.hpp"

namespace ls::game {
class WashMachine;
}

namespace ls::autoplay {

class WashMachinePlayer : public StepPlayer {
 public:
  explicit WashMachinePlayer(Engine& engine) : engine_(engine) {}
  void Play(game::BaseStep& step, Finger& finger) override;
  void Stop(Finger& finger) override;

  // World units per second the finger moves at, before jitter.
  static constexpr float kSpeed = 3.5f;

  // The arm angle (degrees, within ±180) that puts the nozzle's direction from the pivot onto
  // `target`'s, given the nozzle's offset from the pivot at angle 0.
  static float AngleFor(Vec2 pivot, Vec2 restOffset, Vec2 target);

 private:
  bool PickTarget(const game::WashMachine& wash);
  Engine& engine_;
  bool pressQueued_ = false;
  bool gripped_ = false;  // the current press has been taken
  int row_ = -1, col_ = -1;
  double targetSince_ = 0.0;
  float speed_ = kSpeed;
  float sweep_ = 1.0f;   // direction of the to-and-fro sweep
  float wiggle_ = 0.0f;  // phase of the small swing near a target
  std::set<std::pair<int, int>> givenUp_;
};

}  // namespace ls::autoplay
