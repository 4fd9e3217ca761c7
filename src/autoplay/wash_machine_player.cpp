#include "autoplay/wash_machine_player.hpp"

#include <algorithm>
#include <cmath>

#include "autoplay/drag_helpers.hpp"
#include "autoplay/finger.hpp"
#include "autoplay/grid_sweep.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/WashMachine.hpp"

namespace ls::autoplay {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

float Wrap180(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a <= -180.0f) a += 360.0f;
  return a;
}

// The arm's angle as the step reads it: the first arm's, brought into (-180, 180].
float ArmAngle(const game::WashMachine& wash) {
  const Transform* arm = wash.pipes.empty() ? nullptr : wash.pipes.front().Get();
  return arm != nullptr ? Wrap180(arm->eulerAngles().z) : 0.0f;
}

// The nozzle's offset from the first arm's pivot with the arm upright.
Vec2 RestOffset(const game::WashMachine& wash, Vec2 pivot) {
  const Vec2 now = wash.nozzle()->position().xy() - pivot;
  const float a = -ArmAngle(wash) / kDegrees;
  return {now.x * std::cos(a) - now.y * std::sin(a), now.x * std::sin(a) + now.y * std::cos(a)};
}

}  // namespace

float WashMachinePlayer::AngleFor(Vec2 pivot, Vec2 restOffset, Vec2 target) {
  const Vec2 d = target - pivot;
  return Wrap180((std::atan2(d.y, d.x) - std::atan2(restOffset.y, restOffset.x)) * kDegrees);
}

bool WashMachinePlayer::PickTarget(const game::WashMachine& wash) {
  // Points the nozzle's arc cannot reach are left out, as if given up.
  const Vec2 pivot = wash.pipes.front()->position().xy();
  const Vec2 rest = RestOffset(wash, pivot);
  const float radius = rest.Magnitude();
  std::set<std::pair<int, int>> skip = givenUp_;
  const auto& grid = wash.level->matrix;
  for (size_t i = 0; i < grid.size() && i < wash.cleaned.size(); ++i)
    for (size_t j = 0; j < grid[i].size() && j < wash.cleaned[i].size(); ++j) {
      const Vec2 p = grid[i][j];
      const bool onArc =
          std::fabs((p - pivot).Magnitude() - radius) <= game::WashMachine::kCleanRadius * 0.8f;
      if (!onArc || std::fabs(AngleFor(pivot, rest, p)) > wash.maxAngle)
        skip.insert({static_cast<int>(i), static_cast<int>(j)});
    }
  std::tie(row_, col_) = NearestUncovered(grid, wash.cleaned, skip, wash.nozzle()->position().xy());
  targetSince_ = engine_.time().unscaledTimeAsDouble();
  return row_ >= 0;
}

void WashMachinePlayer::Play(game::BaseStep& step, Finger& finger) {
  auto* wash = dynamic_cast<game::WashMachine*>(&step);
  const Camera* cam = Camera::main(engine_);
  if (wash == nullptr || wash->level == nullptr || wash->nozzle() == nullptr || wash->pipes.empty() ||
      !wash->pipes.front() || cam == nullptr)
    return;
  Random& random = engine_.random();
  const float halfWidth = cam->orthographicSize * cam->aspect();
  const float camX = cam->transform().position().x;
  const float margin = halfWidth * 0.1f;
  if (!finger.down()) {
    // Grip on the car, or at the side of the screen the swing has to go away from.
    Vec2 at = cam->transform().position().xy();
    if (wash->level->car) {
      const geo::Bounds b = wash->level->car->bounds();
      at = {b.min.x + b.size().x * (0.4f + 0.2f * random.value()),
            b.min.y + b.size().y * (0.3f + 0.4f * random.value())};
    }
    if (gripped_) at.x = camX - sweep_ * (halfWidth - margin);
    speed_ = kSpeed * (0.85f + 0.3f * random.value());
    pressQueued_ = true;
    gripped_ = false;
    TracedPress(finger, *cam, random, at, engine_.trace(), "arms");
    return;
  }
  if (!DragTaken(finger, wash->dragging)) return;  // the press is still to come, or is being lifted
  if (pressQueued_) {
    pressQueued_ = false;
    gripped_ = true;
    engine_.trace().Event("autoplay", {{"action", "drag"}, {"step", "WashMachine"}});
  }
  const double now = engine_.time().unscaledTimeAsDouble();
  const bool covered = row_ >= 0 && wash->cleaned[static_cast<size_t>(row_)][static_cast<size_t>(col_)];
  if (row_ >= 0 && !covered && now - targetSince_ > 2.5) givenUp_.insert({row_, col_});
  if (row_ < 0 || covered || givenUp_.count({row_, col_}) > 0) PickTarget(*wash);

  const float sensitive = std::fabs(wash->sensitive) > 1e-6f ? wash->sensitive : 1.0f;
  const Vec2 here = cam->ScreenToWorldPoint({finger.position().x, finger.position().y, 0.0f}).xy();
  float wantAngle = 0.0f;
  if (row_ >= 0) {
    const Vec2 pivot = wash->pipes.front()->position().xy();
    const Vec2 target = wash->level->matrix[static_cast<size_t>(row_)][static_cast<size_t>(col_)];
    wantAngle = AngleFor(pivot, RestOffset(*wash, pivot), target);
    // Right on it: keep swinging a little so the nozzle travels and the point is checked.
    if (std::fabs(wantAngle - ArmAngle(*wash)) < 0.5f) {
      wiggle_ += 0.4f;
      wantAngle += std::sin(wiggle_) * 3.0f;
    }
  } else {
    // Nothing reachable left: sweep the whole swing to and fro.
    if (ArmAngle(*wash) >= wash->maxAngle - 1.0f) sweep_ = -1.0f;
    if (ArmAngle(*wash) <= -wash->maxAngle + 1.0f) sweep_ = 1.0f;
    wantAngle = sweep_ * wash->maxAngle;
  }
  wantAngle = std::clamp(wantAngle, -wash->maxAngle, wash->maxAngle);
  const float wantX = wash->mouseDown.x + (wantAngle - wash->currentAngle) / sensitive;
  const float reach = speed_ * engine_.time().unscaledDeltaTime();
  const float nextX = here.x + std::clamp(wantX - here.x, -reach, reach);
  if (std::fabs(nextX - camX) > halfWidth - margin * 0.5f) {
    // The swing needs more room than the glass gives: let go and grip again at the other side.
    sweep_ = nextX > camX ? 1.0f : -1.0f;
    finger.Release(0.05);
    engine_.trace().Event("autoplay", {{"action", "release"}, {"target", "arms"}});
    return;
  }
  finger.MoveTo(ToScreen(*cam, {nextX, here.y}));
}

void WashMachinePlayer::Stop(Finger& finger) {
  LiftFinger(finger, engine_.trace(), "arms");
  pressQueued_ = false;
  gripped_ = false;
  row_ = col_ = -1;
}

}  // namespace ls::autoplay
