/*
 * Presses on the car and then only holds, sending the finger no moves. Play runs through press,
 * confirm and hold; if DragTaken finds the press refused it lifts the finger, and a later call
 * presses again.
 */
#include "autoplay/dry_machine_player.hpp"

#include "autoplay/drag_helpers.hpp"
#include "autoplay/finger.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/DryMachine.hpp"

namespace ls::autoplay {

void DryMachinePlayer::Play(game::BaseStep& step, Finger& finger) {
  auto* dry = dynamic_cast<game::DryMachine*>(&step);
  const Camera* cam = Camera::main(engine_);
  if (dry == nullptr || cam == nullptr) return;
  if (!finger.down()) {
    Random& random = engine_.random();
    // Without a car the camera's centre is pressed, and no position is drawn.
    Vec2 at = cam->transform().position().xy();
    if (dry->level != nullptr && dry->level->car) {
      const geo::Bounds b = dry->level->car->bounds();
      at = {b.min.x + b.size().x * (0.3f + 0.4f * random.value()),
            b.min.y + b.size().y * (0.3f + 0.4f * random.value())};
    }
    pressQueued_ = true;
    TracedPress(finger, *cam, random, at, engine_.trace(), "dryer");
    return;
  }
  if (!DragTaken(finger, dry->dragging)) return;  // the press is still to come, or is being lifted
  // The flag limits the hold event to one per press.
  if (pressQueued_) {
    pressQueued_ = false;
    engine_.trace().Event("autoplay", {{"action", "hold"}, {"step", "DryMachine"}});
  }
  // Holding is all it takes.
}

void DryMachinePlayer::Stop(Finger& finger) {
  LiftFinger(finger, engine_.trace(), "dryer");
  pressQueued_ = false;
}

}  // namespace ls::autoplay
