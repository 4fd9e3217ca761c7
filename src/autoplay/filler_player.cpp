#include "autoplay/filler_player.hpp"

#include <tuple>

#include "autoplay/drag_helpers.hpp"
#include "autoplay/finger.hpp"
#include "autoplay/grid_sweep.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Gameplay/Steps/Filler.hpp"

namespace ls::autoplay {

bool FillerPlayer::PickTarget(const game::Filler& filler, Vec2 from) {
  std::tie(row_, col_) = NearestUncovered(filler.matrix, filler.cleaned, givenUp_, from);
  if (row_ < 0) return false;
  // Aim a little off the point, as a hand does, but well inside the fill radius.
  offset_ = engine_.random().insideUnitCircle() * (filler.fillRadius * 0.4f);
  targetSince_ = engine_.time().unscaledTimeAsDouble();
  return true;
}

void FillerPlayer::Play(game::BaseStep& step, Finger& finger) {
  auto* filler = dynamic_cast<game::Filler*>(&step);
  const Camera* cam = Camera::main(engine_);
  if (filler == nullptr || !filler->executing || filler->tool() == nullptr || cam == nullptr) return;
  Transform& toolTransform = *filler->tool();
  const Vec2 tool = toolTransform.position().xy();
  if (!finger.down()) {
    // A hand waits for the tool to settle (the trowel swings into place), then reaches for it;
    // a tool that never settles (a looping tween) is taken after a while all the same.
    const double now = engine_.time().unscaledTimeAsDouble();
    if (waitSince_ < 0.0) waitSince_ = now;
    if (Tweens::IsTweening(toolTransform) && now - waitSince_ < kSettleWait) return;
    waitSince_ = -1.0;
    const Vec2 at = PressAfterReaction(finger, *cam, engine_.random(), tool);
    speed_ = kSpeed * (0.85f + 0.3f * engine_.random().value());
    pressQueued_ = true;
    engine_.trace().Event("autoplay", {{"action", "press"}, {"target", "tool"}, {"x", at.x}, {"y", at.y}});
    return;
  }
  if (!DragTaken(finger, filler->dragging)) return;  // the press is still to come, or is being lifted
  if (pressQueued_) {
    pressQueued_ = false;
    engine_.trace().Event("autoplay", {{"action", "drag"}, {"step", "Filler"}});
  }
  const double now = engine_.time().unscaledTimeAsDouble();
  const bool covered = row_ >= 0 && filler->cleaned[static_cast<size_t>(row_)][static_cast<size_t>(col_)];
  if (row_ >= 0 && !covered && now - targetSince_ > kGiveUp) givenUp_.insert({row_, col_});
  if (row_ < 0 || covered || givenUp_.count({row_, col_}) > 0) {
    if (!PickTarget(*filler, tool)) {
      if (givenUp_.empty()) return;  // nothing left to cover: hold still
      // Every point left was given up once but the step is not done: try them all again from
      // where the tool is now (a point missed from one side is often reached from another).
      givenUp_.clear();
      if (!PickTarget(*filler, tool)) return;
    }
  }
  const Vec2 target = filler->matrix[static_cast<size_t>(row_)][static_cast<size_t>(col_)] + offset_;
  const Vec2 next = StepToward(tool, target, speed_ * engine_.time().unscaledDeltaTime());
  // The tool follows the finger's displacement: move the finger by the screen offset wanted.
  MoveToolBy(finger, *cam, tool, next);
}

void FillerPlayer::Stop(Finger& finger) {
  if (finger.down()) {
    finger.Release(0.05);
    engine_.trace().Event("autoplay", {{"action", "release"}, {"target", "tool"}});
  }
  pressQueued_ = false;
  waitSince_ = -1.0;
  row_ = col_ = -1;
}

}  // namespace ls::autoplay
