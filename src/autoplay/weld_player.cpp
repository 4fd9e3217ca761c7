#include "autoplay/weld_player.hpp"

#include "autoplay/finger.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/Steps/Weld.hpp"

namespace ls::autoplay {

namespace {

Vec2 ToScreen(const Camera& cam, Vec2 world) {
  const Vec3 s = cam.WorldToScreenPoint({world.x, world.y, 0.0f});
  return {s.x, s.y};
}

}  // namespace

void WeldPlayer::PickTarget(const game::Weld& weld) {
  Random& random = engine_.random();
  const Collider2D& area = *weld.weldArea;
  const geo::Bounds b = area.bounds();
  // A point inside the area, away from its outline; a few tries cover odd shapes, the centre of
  // the box is the last resort.
  Vec2 p = b.center();
  for (int i = 0; i < 8; ++i) {
    const Vec2 q{b.min.x + b.size().x * (0.15f + 0.7f * random.value()),
                 b.min.y + b.size().y * (0.15f + 0.7f * random.value())};
    if (area.OverlapPoint(q)) {
      p = q;
      break;
    }
  }
  target_ = p;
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
    const double reaction = 0.25 + 0.3 * static_cast<double>(engine_.random().value());
    const Vec2 at = ToScreen(*cam, torch);
    finger.Press(at, reaction);
    pressQueued_ = true;
    hasTarget_ = false;
    engine_.trace().Event("autoplay", {{"action", "press"}, {"target", "torch"}, {"x", at.x}, {"y", at.y}});
    return;
  }
  if (!finger.held()) return;  // the press is still to come
  if (!weld->dragging) {
    // The finger is down but the step did not take it (pressed before it was ready): lift, retry.
    if (!finger.busy()) finger.Release(0.05);
    return;
  }
  if (pressQueued_) {
    pressQueued_ = false;
    engine_.trace().Event("autoplay", {{"action", "drag"}, {"step", "Weld"}});
  }
  const double now = engine_.time().unscaledTimeAsDouble();
  const float reach = speed_ * engine_.time().unscaledDeltaTime();
  if (!hasTarget_ || Vec2::Distance(target_, torch) <= reach || now - targetSince_ > 2.5) PickTarget(*weld);
  const Vec2 delta = target_ - torch;
  const float dist = delta.Magnitude();
  const Vec2 next = dist <= reach || dist <= 0.0f ? target_ : torch + delta * (reach / dist);
  // The torch follows the finger's displacement: move the finger by the screen offset wanted.
  finger.MoveTo(finger.position() + (ToScreen(*cam, next) - ToScreen(*cam, torch)));
}

void WeldPlayer::Stop(Finger& finger) {
  if (finger.down()) {
    finger.Release(0.05);
    engine_.trace().Event("autoplay", {{"action", "release"}, {"target", "torch"}});
  }
  pressQueued_ = false;
  hasTarget_ = false;
}

}  // namespace ls::autoplay
