#include "autoplay/pump_player.hpp"

#include "autoplay/drag_helpers.hpp"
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
  Random& random = engine_.random();
  // A point well inside the handle: a seeded try in the middle of its box, else the box centre.
  const Vec2 world = InsidePoint(handle, random, 0.3f, 0.4f);
  const Vec2 s = TapAfterReaction(finger, *cam, random, world);
  engine_.trace().Event("autoplay",
                        {{"action", "tap"}, {"target", handle.gameObject().name}, {"x", s.x}, {"y", s.y}});
}

void PumpPlayer::Stop(Finger& /*finger*/) {}

}  // namespace ls::autoplay
