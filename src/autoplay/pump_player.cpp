#include "autoplay/pump_player.hpp"

#include "autoplay/finger.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/Steps/AirPump.hpp"

namespace ls::autoplay {

void PumpPlayer::Play(game::BaseStep& step, Finger& finger) {
  auto* pump = dynamic_cast<game::AirPump*>(&step);
  const Camera* cam = Camera::main(engine_);
  if (pump == nullptr || !pump->executing || !pump->pumper || cam == nullptr) return;
  if (finger.busy() || finger.down()) return;  // the last tap is still on its way
  const Collider2D& handle = *pump->pumper;
  const geo::Bounds b = handle.bounds();
  Random& random = engine_.random();
  // A point well inside the handle: a seeded try in the middle of its box, else the box centre.
  Vec2 world = b.center();
  for (int i = 0; i < 8; ++i) {
    const Vec2 q{b.min.x + b.size().x * (0.3f + 0.4f * random.value()),
                 b.min.y + b.size().y * (0.3f + 0.4f * random.value())};
    if (handle.OverlapPoint(q)) {
      world = q;
      break;
    }
  }
  const Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0.0f});
  const double reaction = 0.3 + 0.4 * static_cast<double>(random.value());
  finger.Tap({s.x, s.y}, reaction);
  engine_.trace().Event("autoplay",
                        {{"action", "tap"}, {"target", handle.gameObject().name}, {"x", s.x}, {"y", s.y}});
}

void PumpPlayer::Stop(Finger& /*finger*/) {}

}  // namespace ls::autoplay
