#include "autoplay/hammer_player.hpp"

#include "autoplay/drag_helpers.hpp"
#include "autoplay/finger.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/Steps/Hammer.hpp"

namespace ls::autoplay {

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
  // A point well inside the piece: a seeded try in the middle of its box, else the box centre.
  const Vec2 world = InsidePoint(*pick, engine_.random(), 0.3f, 0.4f);
  const Vec2 s = TapAfterReaction(finger, *cam, engine_.random(), world);
  engine_.trace().Event("autoplay",
                        {{"action", "tap"}, {"target", pick->gameObject().name}, {"x", s.x}, {"y", s.y}});
}

void HammerPlayer::Stop(Finger& /*finger*/) {}

}  // namespace ls::autoplay
