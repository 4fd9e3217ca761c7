#include "autoplay/hammer_player.hpp"

#include "autoplay/finger.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/Steps/Hammer.hpp"

namespace ls::autoplay {

namespace {

// A point well inside the collider: a seeded try in the middle of its box, else the box centre.
Vec2 InsidePoint(const Collider2D& piece, Random& random) {
  const geo::Bounds b = piece.bounds();
  for (int i = 0; i < 8; ++i) {
    const Vec2 q{b.min.x + b.size().x * (0.3f + 0.4f * random.value()),
                 b.min.y + b.size().y * (0.3f + 0.4f * random.value())};
    if (piece.OverlapPoint(q)) return q;
  }
  return b.center();
}

}  // namespace

void HammerPlayer::Play(game::BaseStep& step, Finger& finger) {
  auto* hammer = dynamic_cast<game::Hammer*>(&step);
  const Camera* cam = Camera::main(engine_);
  if (hammer == nullptr || !hammer->executing || cam == nullptr) return;
  if (finger.busy() || finger.down()) return;  // the last tap is still on its way
  const Vec2 from = hammer->tool() != nullptr ? hammer->tool()->position().xy() : Vec2{};
  const Collider2D* pick = nullptr;
  float best = 1e30f;
  for (const Handle<Collider2D>& g : hammer->glassPieces) {
    if (!g || !g->gameObject().activeSelf()) continue;
    const float d = (g->bounds().center() - from).SqrMagnitude();
    if (d < best) {
      best = d;
      pick = g.Get();
    }
  }
  if (pick == nullptr) return;
  const Vec2 world = InsidePoint(*pick, engine_.random());
  const Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0.0f});
  const double reaction = 0.3 + 0.4 * static_cast<double>(engine_.random().value());
  finger.Tap({s.x, s.y}, reaction);
  engine_.trace().Event("autoplay",
                        {{"action", "tap"}, {"target", pick->gameObject().name}, {"x", s.x}, {"y", s.y}});
}

void HammerPlayer::Stop(Finger& /*finger*/) {}

}  // namespace ls::autoplay
