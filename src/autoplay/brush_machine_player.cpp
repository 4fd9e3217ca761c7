/*
 * Scrubs by dragging the finger sideways at a constant height, while the brush's own position
 * decides when to turn. Play first presses and draws a direction and speed for that press, then
 * waits for DragTaken to confirm that the step took it. After that each call moves the finger one
 * step, and Stop ends the drag.
 */
#include "autoplay/brush_machine_player.hpp"

#include <cmath>

#include "autoplay/drag_helpers.hpp"
#include "autoplay/finger.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/BrushMachine.hpp"

namespace ls::autoplay {

void BrushMachinePlayer::Play(game::BaseStep& step, Finger& finger) {
  auto* brush = dynamic_cast<game::BrushMachine*>(&step);
  const Camera* cam = Camera::main(engine_);
  if (brush == nullptr || brush->tool() == nullptr || cam == nullptr) return;
  Random& random = engine_.random();
  if (!finger.down()) {
    Vec2 at = cam->transform().position().xy();
    if (brush->level != nullptr && brush->level->car) {
      const geo::Bounds b = brush->level->car->bounds();
      at = {b.min.x + b.size().x * (0.4f + 0.2f * random.value()),
            b.min.y + b.size().y * (0.3f + 0.4f * random.value())};
    }
    direction_ = random.value() < 0.5f ? -1.0f : 1.0f;
    // 2.55 to 3.45 units per second, kept until the next press.
    speed_ = kSpeed * (0.85f + 0.3f * random.value());
    pressQueued_ = true;
    TracedPress(finger, *cam, random, at, engine_.trace(), "brushes");
    return;
  }
  if (!DragTaken(finger, brush->dragging)) return;  // the press is still to come, or is being lifted
  if (pressQueued_) {
    pressQueued_ = false;
    engine_.trace().Event("autoplay", {{"action", "drag"}, {"step", "BrushMachine"}});
  }
  const float sensitive = std::fabs(brush->sensitive) > 1e-6f ? brush->sensitive : 1.0f;
  const float x = brush->tool()->position().x;
  // Turn before the limit: a brush held there does not scrub.
  const float turn = std::fabs(brush->maxX1) * 0.8f;
  // Sets the sign rather than flipping it, so a brush that stays past the turn for several frames
  // keeps heading back. With maxX1 at 2.5 the turn is at 2.
  if (x >= turn) direction_ = -1.0f;
  if (x <= -turn) direction_ = 1.0f;
  const Vec2 here = cam->ScreenToWorldPoint({finger.position().x, finger.position().y, 0.0f}).xy();
  const float halfWidth = cam->orthographicSize * cam->aspect();
  const float camX = cam->transform().position().x;
  // At 3 units per second, 0.02 s and a sensitive of 2, the finger moves 0.03 for a brush travel
  // of 0.06.
  float dx = direction_ * speed_ * engine_.time().unscaledDeltaTime() / sensitive;
  if (std::fabs(here.x + dx - camX) > halfWidth * 0.9f) {
    // The finger is at the edge of the glass: go back the other way.
    direction_ = -direction_;
    dx = -dx;
  }
  finger.MoveTo(ToScreen(*cam, {here.x + dx, here.y}));
}

void BrushMachinePlayer::Stop(Finger& finger) {
  LiftFinger(finger, engine_.trace(), "brushes");
  pressQueued_ = false;
}

}  // namespace ls::autoplay
