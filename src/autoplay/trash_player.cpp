#include "autoplay/trash_player.hpp"

#include "autoplay/finger.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/Steps/TrashCollect.hpp"

namespace ls::autoplay {

namespace {

Vec2 ToScreen(const Camera& cam, Vec2 world) {
  const Vec3 s = cam.WorldToScreenPoint({world.x, world.y, 0.0f});
  return {s.x, s.y};
}

bool StillOut(const game::DraggableTrash& piece) {
  return !piece.collected && !piece.isTriger && piece.gameObject().activeInHierarchy() && piece.col &&
         piece.col->isActiveAndEnabled();
}

// A seeded point in the middle part of a box.
Vec2 Inside(const geo::Bounds& b, Random& random, float margin) {
  return {b.min.x + b.size().x * (margin + (1.0f - 2.0f * margin) * random.value()),
          b.min.y + b.size().y * (margin + (1.0f - 2.0f * margin) * random.value())};
}

}  // namespace

void TrashPlayer::PressNext(const game::TrashCollect& step, Finger& finger) {
  const Collider2D* bin = step.binTrigger();
  const Camera* cam = Camera::main(engine_);
  if (bin == nullptr || cam == nullptr) return;
  const Vec2 binAt = bin->bounds().center();
  const game::DraggableTrash* best = nullptr;
  float bestDistance = 1e30f;
  for (const auto& h : step.trash) {
    if (!h || !StillOut(*h)) continue;
    const float d = Vec2::Distance(h->col->bounds().center(), binAt);
    if (d < bestDistance) {
      bestDistance = d;
      best = h.Get();
    }
  }
  if (best == nullptr) return;
  Random& random = engine_.random();
  // A point the piece's own outline holds; the centre of its box is the last resort.
  const geo::Bounds b = best->col->bounds();
  Vec2 at = b.center();
  for (int i = 0; i < 8; ++i) {
    const Vec2 q = Inside(b, random, 0.25f);
    if (best->col->OverlapPoint(q)) {
      at = q;
      break;
    }
  }
  const double reaction = 0.2 + 0.25 * static_cast<double>(random.value());
  const Vec2 screen = ToScreen(*cam, at);
  finger.Press(screen, reaction);
  carrying_ = false;
  engine_.trace().Event("autoplay", {{"action", "press"},
                                     {"target", "trash"},
                                     {"piece", best->gameObject().name},
                                     {"x", screen.x},
                                     {"y", screen.y}});
}

void TrashPlayer::Play(game::BaseStep& step, Finger& finger) {
  auto* collect = dynamic_cast<game::TrashCollect*>(&step);
  const Camera* cam = Camera::main(engine_);
  if (collect == nullptr || cam == nullptr) return;
  const Collider2D* bin = collect->binTrigger();
  if (bin == nullptr) return;
  if (!finger.down()) {
    PressNext(*collect, finger);
    return;
  }
  if (!finger.held() || finger.busy()) return;  // the press (or a lift) is still to come
  game::DraggableTrash* held = nullptr;
  for (const auto& h : collect->trash)
    if (h && h->isDragging) held = h.Get();
  const double now = engine_.time().unscaledTimeAsDouble();
  if (held == nullptr || (carrying_ && now - carrySince_ > 3.0)) {
    // In the bin, missed, or stuck: lift and go again.
    finger.Release(0.05 + 0.1 * static_cast<double>(engine_.random().value()));
    engine_.trace().Event("autoplay", {{"action", "release"}, {"target", "trash"}});
    carrying_ = false;
    return;
  }
  if (!carrying_) {
    carrying_ = true;
    carrySince_ = now;
    target_ = Inside(bin->bounds(), engine_.random(), 0.3f);
    speed_ = kSpeed * (0.8f + 0.4f * engine_.random().value());
    engine_.trace().Event("autoplay",
                          {{"action", "drag"}, {"step", "TrashCollect"}, {"piece", held->gameObject().name}});
  }
  const Vec2 at = held->transform().position().xy();
  const Vec2 delta = target_ - at;
  const float dist = delta.Magnitude();
  const float reach = speed_ * engine_.time().unscaledDeltaTime();
  const Vec2 next = dist <= reach || dist <= 0.0f ? target_ : at + delta * (reach / dist);
  // The piece keeps its grip offset: move the finger by the screen offset wanted.
  finger.MoveTo(finger.position() + (ToScreen(*cam, next) - ToScreen(*cam, at)));
}

void TrashPlayer::Stop(Finger& finger) {
  if (finger.down()) {
    finger.Release(0.05);
    engine_.trace().Event("autoplay", {{"action", "release"}, {"target", "trash"}});
  }
  carrying_ = false;
}

}  // namespace ls::autoplay
