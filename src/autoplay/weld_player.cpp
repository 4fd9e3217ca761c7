#include "autoplay/weld_player.hpp"

#include "autoplay/drag_helpers.hpp"
#include "autoplay/finger.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/Steps/Weld.hpp"

namespace ls::autoplay {

void WeldPlayer::PickTarget(const game::Weld& weld) {
  Random& random = engine_.random();
  // A point inside the area, away from its outline; a few tries cover odd shapes, the centre of
  // the box is the last resort.
  target_ = InsidePoint(*weld.weldArea, random, 0.15f, 0.7f);
  hasTarget_ = true;
  speed_ = kSpeed * (0.8f + 0.4f * random.value());
  targetSince_ = engine_.time().unscaledTimeAsDouble();
}

void WeldPlayer::Play(game::BaseStep& step, Finger& finger) {
  auto* weld = dynamic_cast<game::Weld*>(&step);
  const Camera* cam = Camera::main(engine_);
  if (weld == nullptr || weld->tool() == nullptr || !weld->weldArea || cam == nullptr) return;
  const Vec2 torch = weld->tool()->position().xy();
  if (!finger.down()) {
    // Reach for the torch after a moment, and put the finger on it.
    const Vec2 at = PressAfterReaction(finger, *cam, engine_.random(), torch);
    pressQueued_ = true;
    hasTarget_ = false;
    engine_.trace().Event("autoplay", {{"action", "press"}, {"target", "torch"}, {"x", at.x}, {"y", at.y}});
    return;
  }
  if (!DragTaken(finger, weld->dragging)) return;  // the press is still to come, or is being lifted
  if (pressQueued_) {
    pressQueued_ = false;
    engine_.trace().Event("autoplay", {{"action", "drag"}, {"step", "Weld"}});
  }
  const double now = engine_.time().unscaledTimeAsDouble();
  const float reach = speed_ * engine_.time().unscaledDeltaTime();
  if (!hasTarget_ || Vec2::Distance(target_, torch) <= reach || now - targetSince_ > 2.5) PickTarget(*weld);
  const Vec2 next = StepToward(torch, target_, reach);
  // The torch follows the finger's displacement: move the finger by the screen offset wanted.
  MoveToolBy(finger, *cam, torch, next);
}

void WeldPlayer::Stop(Finger& finger) {
  LiftFinger(finger, engine_.trace(), "torch");
  pressQueued_ = false;
  hasTarget_ = false;
}

}  // namespace ls::autoplay
