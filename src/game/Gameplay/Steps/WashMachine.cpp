/*
 * Swings a row of spray arms by the pointer's horizontal travel and counts the grid points that
 * the first nozzle passes. PrepWash lowers the arms and later sets executing; a press records the
 * starting pointer place and arm angle, from which Washing works out the new angle on each moved
 * frame. Washing then passes the nozzle places to AddPoints for the trails and calls CleanCheck
 * for the coverage. Complete, reached from CleanCheck or directly when there are no nozzle points,
 * ends the step once.
 */
#include "game/Gameplay/Steps/WashMachine.hpp"

#include <algorithm>
#include <memory>

#include "engine/tween/tweens.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

void WashMachine::SetStepData(BaseLevel& lvl, Action levelCallback) {
  BaseStep::SetStepData(lvl, std::move(levelCallback));
  // Flags and counts are rebuilt from the matrix, so points of an earlier call are not added to
  // the new total.
  cleaned = {};
  cleanedCount = 0;
  cleanedTotal = 0;
  for (const auto& row : lvl.matrix) {
    cleaned.emplace_back(row.size(), false);
    cleanedTotal += static_cast<int>(row.size());
  }
  Log& log = lvl.engine().log();
  const std::string where = "level '" + lvl.gameObject().name + "'";
  if (pipes.size() != cleanPoints.size() || cleanPoints.size() != linePresets.size())
    log.Warning("WashMachine: " + std::to_string(pipes.size()) + " arms, " +
                std::to_string(cleanPoints.size()) + " nozzle points and " +
                std::to_string(linePresets.size()) + " trails in " + where + "; the shortest list is used");
  if (cleanPoints.empty())
    log.Error("WashMachine: no nozzle points ('cleanPoints') in " + where +
              "; the first swing finishes the step");
  lvl.engine().trace().Event("step", {{"action", "set"},
                                      {"step", "WashMachine"},
                                      {"arms", static_cast<int>(pipes.size())},
                                      {"points", cleanedTotal}});
}

void WashMachine::PrepWash() {
  for (const auto& arm : pipes)
    if (arm) Tweens::DOLocalMoveY(*arm, 0.0f, 1.0f);
  const Handle<BaseLevel> lh = levelHandle();
  // The arms need 1 s to come down, so the step opens 1 s after they arrive. A press before that
  // only hides the hint.
  Tweens::DelayedCall(engine(), Handle<Object>(level), 2.0f, [this, lh] {
    if (!lh) return;
    if (handTUT) handTUT->SetActive(true);
    executing = true;
    lh->engine().trace().Event("step", {{"action", "ready"}, {"step", "WashMachine"}});
  });
}

void WashMachine::StartWashing() {
  if (handTUT) handTUT->SetActive(false);
  if (!executing) return;
  dragging = true;
  StartLoopSound(soundvfx);
  mouseDown = PointerWorld();
  // The arm's angle as the engine reports it (0..360), brought into (-290, 70] so that an arm
  // resting a little left of upright (350) starts at -10 and the clamp below keeps it there.
  const Transform* first = pipes.empty() ? nullptr : pipes.front().Get();
  currentAngle = first != nullptr ? first->eulerAngles().z : 0.0f;
  if (currentAngle > 70.0f) currentAngle -= 360.0f;
  for (const auto& fx : waterVFXs)
    if (fx) fx->Play();
}

void WashMachine::StopWashing() {
  if (!executing) return;
  StopLoopSound(soundvfx);
  dragging = false;
  for (const auto& fx : waterVFXs)
    if (fx) fx->Stop();
}

Vec2 WashMachine::FirstNozzle() const {
  const Transform* n = nozzle();
  return n != nullptr ? n->position().xy() : Vec2{};
}

void WashMachine::Washing() {
  if (!executing || !dragging) return;
  mouseCurrent = PointerWorld();
  if ((mouseCurrent - mousePrevious).SqrMagnitude() < 1e-10f) return;
  mousePrevious = mouseCurrent;
  // currentAngle stays as it was at the press. From -10 with sensitive 1, a drag of 30 to the
  // right gives 20, one of 200 is held at 90, and coming back to 60 gives 50. maxAngle must not be
  // negative, since std::clamp needs its low bound no higher than its high one.
  const float angle =
      std::clamp(currentAngle + (mouseCurrent.x - mouseDown.x) * sensitive, -maxAngle, maxAngle);
  for (const auto& arm : pipes)
    if (arm) arm->set_eulerAngles({0.0f, 0.0f, angle});
  if (cleanPoints.empty()) {
    // Nothing can wash: count the swing as the whole wash rather than hold the level forever.
    ReportProgress(1.0f);
    Complete();
    return;
  }
  std::vector<Vec2> points;
  points.reserve(cleanPoints.size());
  // An empty handle still adds a point, at the origin, so that the later points keep the index of
  // their own trail.
  for (const auto& p : cleanPoints) points.push_back(p ? p->position().xy() : Vec2{});
  // With drawDistance 0 this never returns, so each moved frame adds a trail point and checks
  // coverage.
  if (Vec2::Distance(points.front(), lastPoint) < drawDistance) return;
  lastPoint = points.front();
  AddPoints(points);
  CleanCheck();
}

void WashMachine::AddPoints(const std::vector<Vec2>& points) {
  const size_t n = std::min(points.size(), linePresets.size());
  for (size_t i = 0; i < n; ++i) {
    LineRenderer* line = linePresets[i].Get();
    if (line == nullptr) continue;
    const Vec3 p{points[i].x, points[i].y, 0.0f};
    if (line->positionCount() >= kMaxTrailPoints) {
      // A full trail keeps its length: the oldest point goes, the new one is last.
      std::rotate(line->positions.begin(), line->positions.begin() + 1, line->positions.end());
      // The rotation has put the oldest point in the last slot, where it is overwritten: a, b, c
      // becomes b, c, a and then b, c, new.
      line->SetPosition(line->positionCount() - 1, p);
    } else {
      line->set_positionCount(line->positionCount() + 1);
      line->SetPosition(line->positionCount() - 1, p);
    }
  }
}

void WashMachine::CleanCheck() {
  if (!executing) return;
  const Vec2 p = FirstNozzle();
  const auto& grid = level->matrix;
  for (size_t i = 0; i < grid.size() && i < cleaned.size(); ++i)
    for (size_t j = 0; j < grid[i].size() && j < cleaned[i].size(); ++j)
      if (!cleaned[i][j] && Vec2::Distance(p, grid[i][j]) <= kCleanRadius) {
        cleaned[i][j] = true;
        ++cleanedCount;
      }
  // With 200 grid points, 18 cleaned make a share of 0.09, which shows as a half-full bar.
  const float share = DoneFraction(cleanedCount, cleanedTotal);
  // The machine needs only a small share of the vehicle: 18 % shows as a full bar.
  ReportProgress(share / kDoneShare);
  if (share < kDoneShare) return;
  Complete();
}

void WashMachine::Complete() {
  if (completed_) return;
  // Set before anything else, so a second call cannot start the leaving moves or the finish
  // animation again. With executing cleared, a later release returns early in StopWashing, so
  // sound and effects are stopped here.
  completed_ = true;
  executing = false;
  StopLoopSound(soundvfx);
  if (SkeletonAnimation* phase = level->currentPhase.Get(); phase != nullptr && !finishAnim.empty())
    phase->AnimationState().SetAnimation(0, finishAnim, false);
  for (const auto& line : linePresets)
    if (line) line->gameObject().SetActive(false);
  engine().trace().Event("step", {{"action", "finish"}, {"step", "WashMachine"}, {"covered", cleanedCount}});
  const Handle<BaseLevel> lh = levelHandle();
  // Every arm moves back up; the first move to end tells the level, once.
  auto told = std::make_shared<bool>(false);
  bool anyArm = false;
  for (const auto& arm : pipes) {
    if (!arm) continue;
    anyArm = true;
    Tweens::DOLocalMoveY(*arm, -0.4f, 1.0f).OnComplete([this, lh, told] {
      if (!lh || *told) return;
      *told = true;
      if (onComplete) onComplete();
    });
    Tweens::DORotate(*arm, {0.0f, 0.0f, 0.0f}, 1.0f);
  }
  // With no live arm there is no move whose end could tell the level, so a delayed call of zero
  // seconds owned by the level does it.
  if (!anyArm) {
    Tweens::DelayedCall(engine(), Handle<Object>(level), 0.0f, [this, lh] {
      if (lh && onComplete) onComplete();
    });
  }
  for (const auto& fx : waterVFXs)
    if (fx) fx->Stop();
}

}  // namespace ls::game
