#include "autoplay/trash_player.hpp"

#include "autoplay/drag_helpers.hpp"
#include "autoplay/finger.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/Steps/TrashCollect.hpp"

namespace ls::autoplay {

namespace {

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
  const Vec2 at = InsidePoint(*best->col, random, 0.25f, 0.5f);
  // Trash is light work: a quicker hand than for a tool.
  const Vec2 screen = PressAfterReaction(finger, *cam, random, at, 0.2, 0.25);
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
  const Vec2 next = StepToward(at, target_, speed_ * engine_.time().unscaledDeltaTime());
  // The piece keeps its grip offset: move the finger by the screen offset wanted.
  MoveToolBy(finger, *cam, at, next);
}

void TrashPlayer::Stop(Finger& finger) {
  LiftFinger(finger, engine_.trace(), "trash");
  carrying_ = false;
}

}  // namespace ls::autoplay
