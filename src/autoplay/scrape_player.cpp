#include "autoplay/scrape_player.hpp"

#include <cmath>

#include "autoplay/drag_helpers.hpp"
#include "autoplay/finger.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/Scrape.hpp"

namespace ls::autoplay {

void ScrapePlayer::Play(game::BaseStep& step, Finger& finger) {
  auto* scrape = dynamic_cast<game::Scrape*>(&step);
  const Camera* cam = Camera::main(engine_);
  if (scrape == nullptr || cam == nullptr) return;
  Random& random = engine_.random();
  const double now = engine_.time().unscaledTimeAsDouble();
  if (!finger.down()) {
    // Reach for the sticker: a point on the middle of the car.
    Vec2 at = cam->transform().position().xy();
    if (scrape->level != nullptr && scrape->level->car) {
      const geo::Bounds b = scrape->level->car->bounds();
      at = {b.min.x + b.size().x * (0.3f + 0.4f * random.value()),
            b.min.y + b.size().y * (0.3f + 0.4f * random.value())};
    }
    anchor_ = at;
    direction_ = random.value() < 0.5f ? -1.0f : 1.0f;
    speed_ = kSpeed * (0.7f + 0.6f * random.value());
    holding_ = false;
    TracedPress(finger, *cam, random, at, engine_.trace(), "sticker");
    return;
  }
  if (!finger.held() || finger.busy()) return;  // the press (or the release) is still to come
  if (!scrape->dragging) {
    // The finger is down but the step did not take it (pressed before it was ready): lift, retry.
    finger.Release(0.05);
    return;
  }
  if (!holding_) {
    holding_ = true;
    holdUntil_ = now + 1.5 + 1.5 * static_cast<double>(random.value());
    engine_.trace().Event("autoplay", {{"action", "drag"}, {"step", "Scrape"}});
  }
  if (now >= holdUntil_) {
    // A rest: let go; the next frame without the finger down reaches for the sticker again.
    finger.Release(0.0);
    engine_.trace().Event("autoplay", {{"action", "release"}, {"target", "sticker"}});
    return;
  }
  // Rub to and fro around the anchor, turning about half a unit either side of it.
  const Vec2 here = cam->ScreenToWorldPoint({finger.position().x, finger.position().y, 0.0f}).xy();
  float x = here.x + direction_ * speed_ * engine_.time().unscaledDeltaTime();
  if (std::fabs(x - anchor_.x) >= 0.5f) {
    x = anchor_.x + (x > anchor_.x ? 0.5f : -0.5f);
    direction_ = -direction_;
  }
  finger.MoveTo(ToScreen(*cam, {x, anchor_.y}));
}

void ScrapePlayer::Stop(Finger& finger) {
  LiftFinger(finger, engine_.trace(), "sticker");
  holding_ = false;
}

}  // namespace ls::autoplay
