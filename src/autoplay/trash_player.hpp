// TrashPlayer: plays a TrashCollect step as a person does. The pieces take the pointer themselves
// (collider pointer events), so the finger works exactly as a real one: after a reaction time it
// presses on a piece still out (the one nearest the bin, at a seeded point well inside its
// collider), drags it at a human speed of several world units per second towards a seeded point
// inside the bin's "TrashCan" trigger, and lifts as soon as the piece has touched the bin (it then
// falls in by itself). A press that caught nothing, or caught a piece that then stopped following,
// is lifted and tried again. A drag that has not reached the bin in 3 s is let go (the piece
// glides home) and started again.
#pragma once

#include "autoplay/step_player.hpp"
#include "engine/core/math.hpp"

namespace ls::game {
class TrashCollect;
class DraggableTrash;
}  // namespace ls::game

namespace ls::autoplay {

class TrashPlayer : public StepPlayer {
 public:
  explicit TrashPlayer(Engine& engine) : engine_(engine) {}
  void Play(game::BaseStep& step, Finger& finger) override;
  void Stop(Finger& finger) override;

  // World units per second a piece is carried at, before jitter.
  static constexpr float kSpeed = 8.0f;

 private:
  void PressNext(const game::TrashCollect& step, Finger& finger);
  Engine& engine_;
  bool carrying_ = false;
  Vec2 target_{};
  float speed_ = kSpeed;
  double carrySince_ = 0.0;
};

}  // namespace ls::autoplay
