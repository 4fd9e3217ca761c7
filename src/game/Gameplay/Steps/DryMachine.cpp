/*
 * Runs the drying step as a chain of tween endings around one coroutine. PrepDryer slides the
 * pipes in and sets executing, Drying then launches IDrying, and Finish slides the pipes out and
 * calls onComplete. StartDrying and StopDrying flip `dragging`, on which the coroutine waits, so
 * held time is what moves it on. Both slides gather their endings through AfterAll and take a
 * delayed call when there is no pipe to wait for.
 */
#include "game/Gameplay/Steps/DryMachine.hpp"

#include <memory>
#include <tuple>

#include "engine/core/math.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

namespace {

// Runs `then` once `count` calls of the returned callback have been made (guarded by the level).
std::function<void()> AfterAll(int count, Handle<BaseLevel> lh, std::function<void()> then) {
  // The count is shared so that copies of the callback count down together. With three pipes the
  // calls leave 2, 1 and 0, and the third runs `then`. A starting count of 0 would step to -1 and
  // miss the test, which is why callers handle zero themselves.
  auto left = std::make_shared<int>(count);
  return [left, lh, then] {
    if (!lh || --*left != 0) return;
    then();
  };
}

}  // namespace

template <class F>
void DryMachine::ForMovedPipes(float leftX, float rightX, F&& f) {
  // A null entry among the first two is skipped, not replaced by a later pipe: {null, A, B} moves
  // A alone.
  for (size_t i = 0; i < 2 && i < pipeLeft.size(); ++i)
    if (pipeLeft[i]) f(*pipeLeft[i], leftX);
  for (size_t i = 0; i < 2 && i < pipeRight.size(); ++i)
    if (pipeRight[i]) f(*pipeRight[i], rightX);
}

void DryMachine::SetStepData(BaseLevel& lvl, Action levelCallback) {
  BaseStep::SetStepData(lvl, std::move(levelCallback));
  for (const auto* side : {&pipeLeft, &pipeRight})
    for (const auto& pipe : *side)
      if (pipe) pipe->gameObject().SetActive(true);
  if (pipeLeft.size() < 2 || pipeRight.size() < 2)
    lvl.engine().log().Warning("DryMachine: " + std::to_string(pipeLeft.size()) + " left and " +
                               std::to_string(pipeRight.size()) + " right pipes in level '" +
                               lvl.gameObject().name + "'; two a side are moved, these as far as they go");
  lvl.engine().trace().Event(
      "step", {{"action", "set"}, {"step", "DryMachine"}, {"cycle", cycle}, {"cycleTime", cycleTime}});
  PrepDryer();
}

void DryMachine::PrepDryer() {
  // This pass ignores the x values and just counts, because AfterAll needs the number before the
  // tweens are made.
  int moved = 0;
  ForMovedPipes(0.0f, 0.0f, [&moved](Transform&, float) { ++moved; });
  const Handle<BaseLevel> lh = levelHandle();
  auto ready = [this, lh] {
    if (!lh) return;
    executing = true;
    lh->engine().trace().Event("step", {{"action", "ready"}, {"step", "DryMachine"}});
  };
  if (moved == 0) {
    Tweens::DelayedCall(engine(), Handle<Object>(level), 0.0f, ready);
    return;
  }
  auto arrived = AfterAll(moved, lh, ready);
  ForMovedPipes(-4.6f, 4.6f, [&arrived](Transform& pipe, float x) {
    Tweens::DOLocalMoveX(pipe, x, 0.75f).OnComplete(arrived);
  });
}

void DryMachine::StartDrying() {
  if (!executing) return;
  StartLoopSound(soundvfx);
  dragging = true;
  for (const auto& fx : dryVFXs)
    if (fx) fx->Play();
}

void DryMachine::StopDrying() {
  if (!executing) return;
  StopLoopSound(soundvfx);
  dragging = false;
  for (const auto& fx : dryVFXs)
    if (fx) fx->Stop();
}

void DryMachine::Drying() {
  // The routine runs once per step: once `started` is set a new one would end at once, so none
  // is made.
  if (executing && !started) level->StartRoutine(IDrying());
}

Routine DryMachine::IDrying() {
  if (started) co_return;
  started = true;
  const float total = cycleTime * static_cast<float>(cycle);
  float strokeTimer = 0.0f;
  float timePassed = 0.0f;
  // The routine runs on the level, so it dies with it: `this` lives inside the level.
  for (;;) {
    co_await WaitUntil([this] { return dragging; });
    const float a = forward ? maxY : minY;
    const float b = forward ? minY : maxY;
    // A zero cycleTime gives t = 1 and avoids the division. With maxY 2, minY 0, cycleTime 0.2 and
    // strokeTimer 0.05 on a forward stroke, t is 0.25, so group1 stands at 1.5 and group2 at 0.5.
    const float t = cycleTime > 0.0f ? Mathf::Clamp01(strokeTimer / cycleTime) : 1.0f;
    for (auto [group, from, to] : {std::tuple{group1.Get(), a, b}, std::tuple{group2.Get(), b, a}}) {
      if (group == nullptr) continue;
      const Vec3 p = group->localPosition();
      group->set_localPosition({p.x, from + (to - from) * t, p.z});
    }
    const float dt = engine().time().deltaTime();
    strokeTimer += dt;
    timePassed += dt;
    if (strokeTimer >= cycleTime) {
      forward = !forward;
      strokeTimer = 0.0f;
      ++cycleCount;
      if (cycleCount >= cycle) {
        Finish();
        co_return;
      }
    }
    // A stroke ends on a whole frame and its overshoot is dropped, so held time can pass the total
    // before the last stroke ends. At 0.03 s a frame a 0.2 s stroke lasts 0.21 s, and four take
    // 0.84 s against a total of 0.8 s. The test holds the ratio below 1 until Finish, and a total
    // of 0 is never divided by.
    if (timePassed < total) ReportProgress(timePassed / total);
    co_await NextFrame();
  }
}

void DryMachine::Finish() {
  StopLoopSound(soundvfx);
  ReportProgress(1.0f);
  // Stops this routine too (it ends right after) and anything else running on the level.
  level->StopAllRoutines();
  dragging = false;
  // With executing off, a press during the exit slide cannot start the sound and effects again.
  executing = false;
  for (const auto& fx : dryVFXs)
    if (fx) fx->Stop();
  engine().trace().Event("step", {{"action", "finish"}, {"step", "DryMachine"}, {"strokes", cycleCount}});
  int moved = 0;
  ForMovedPipes(0.0f, 0.0f, [&moved](Transform&, float) { ++moved; });
  const Handle<BaseLevel> lh = levelHandle();
  auto done = [this, lh] {
    // The handle is tested first because onComplete is a member of the step, which goes when the
    // level does.
    if (lh && onComplete) onComplete();
  };
  if (moved == 0) {
    Tweens::DelayedCall(engine(), Handle<Object>(level), 0.0f, done);
    return;
  }
  auto away = AfterAll(moved, lh, done);
  ForMovedPipes(-4.9f, 4.9f,
                [&away](Transform& pipe, float x) { Tweens::DOLocalMoveX(pipe, x, 0.5f).OnComplete(away); });
}

}  // namespace ls::game
