/*
 * Turns sideways pointer travel into progress of an animation on the level's currentPhase, while
 * two brushes slide in opposite directions. PrepBrush arms the animation and brings the brushes
 * in, and Brushing then moves them and advances the animation by hand. The step ends in Finish,
 * reached from the animation's callback or, when there is no animation to play, from the first
 * effective stroke. `dragging` links the pointer handlers with ISpeen, the routine that flips the
 * brush bodies.
 */
#include "game/Gameplay/Steps/BrushMachine.hpp"

#include <algorithm>

#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/step_anim.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

void BrushMachine::PrepBrush() {
  const Handle<BaseLevel> lh = levelHandle();
  Log& log = engine().log();
  if (SkeletonAnimation* phase = level->currentPhase.Get()) {
    // The scrubbing only moves when Brushing advances it by hand.
    missingAnimation_ = !PrepScrubAnimation(
        *level, *phase, startupAnim, "BrushMachine", "the first brush stroke",
        [this, lh](TrackEntry&) {
          // Without a usable animation the ending is left to Brushing, so this callback keeps out
          // of it.
          if (lh && !missingAnimation_) Finish();
        },
        animTime);
  } else {
    missingAnimation_ = true;
    log.Error("BrushMachine: the level '" + level->gameObject().name + "' has no currentPhase to play '" +
              startupAnim + "' on; the first brush stroke finishes the step");
  }
  engine().trace().Event("step", {{"action", "set"},
                                  {"step", "BrushMachine"},
                                  {"anim", startupAnim},
                                  {"animTime", animTime},
                                  {"brushTime", brushTime}});
  auto ready = [this, lh] {
    if (!lh) return;
    if (handTUT) handTUT->SetActive(true);
    executing = true;
    lh->engine().trace().Event("step", {{"action", "ready"}, {"step", "BrushMachine"}});
  };
  if (brush1 && start1) Tweens::DOMoveX(*brush1, start1->position().x, 0.5f);
  if (brush2 && start2) {
    // Readiness hangs on the second brush alone. Both slides take 0.5 s, so the first one is in
    // place by then, and a missing first brush doesn't hold up the step.
    Tweens::DOMoveX(*brush2, start2->position().x, 0.5f).OnComplete(ready);
  } else {
    log.Error("BrushMachine: brush2 or start2 is missing in level '" + level->gameObject().name +
              "'; the brushes are ready at once");
    Tweens::DelayedCall(engine(), Handle<Object>(level), 0.0f, ready);
  }
}

void BrushMachine::StartBrushing() {
  if (handTUT) handTUT->SetActive(false);
  if (!executing) return;
  StartLoopSound(soundvfx);
  dragging = true;
  mouseDown = PointerWorld();
  // Brushing works with the change since the last move, so the previous point has to start at the
  // press; otherwise the gap between the last release and this press would count as a stroke.
  mousePrevious = mouseDown;
  for (const auto& body : bodies)
    if (body) body->sprite = speenSprite;
  // Every press asks for the spin; only the first one starts it (see ISpeen).
  level->StartRoutine(ISpeen());
  for (const auto& fx : twirlsEffect)
    if (fx) fx->Play();
}

void BrushMachine::StopBrushing() {
  if (!executing) return;
  StopLoopSound(soundvfx);
  for (const auto& body : bodies)
    if (body) body->sprite = idleSprite;
  dragging = false;
  for (const auto& fx : twirlsEffect)
    if (fx) fx->Stop();
}

void BrushMachine::Brushing() {
  if (!executing || !dragging) return;
  mouseCurrent = PointerWorld();
  if ((mouseCurrent - mousePrevious).SqrMagnitude() < 1e-10f) return;
  // With `sensitive` at 2, a pointer move of 0.5 to the right gives 1: the first brush goes 1 to
  // the right and the second 0.8 to the left.
  const float b = (mouseCurrent.x - mousePrevious.x) * sensitive;
  if (brush1) {
    const Vec3 p = brush1->position();
    // std::clamp needs its lower limit not to exceed the upper one, so maxX1 must not be negative;
    // the same holds for maxX2.
    brush1->set_position({std::clamp(p.x + b, -maxX1, maxX1), p.y, 0.0f});
  }
  if (brush2) {
    // The second brush goes the other way, a little slower.
    const Vec3 p = brush2->position();
    brush2->set_position({std::clamp(p.x - 0.8f * b, -maxX2, maxX2), p.y, 0.0f});
  }
  mousePrevious = mouseCurrent;
  const Vec2 at = brush1 ? brush1->position().xy() : Vec2{};
  // Only a brush that travelled scrubs: one held at its limit or a vertical drag does not.
  if ((at - lastBrushPos).SqrMagnitude() < 1e-10f) return;
  lastBrushPos = at;
  if (missingAnimation_) {
    ReportProgress(1.0f);
    Finish();
    return;
  }
  // The animation is fed the frame's time and not the distance travelled, so a fast stroke gains
  // no more than a slow one in the same frame. Finish is not called on this path; it comes from
  // the callback armed in PrepBrush.
  ReportProgress(
      ScrubAnimation(*level->currentPhase, animTime, brushTime, engine().time().deltaTime(), timePassed));
}

// One loop serves the whole step: it waits while nothing is dragged and mirrors the bodies every
// speenDelay seconds during a drag. A second loop would flip them again and could cancel the first
// one's flip, which is why `started` turns later calls away.
Routine BrushMachine::ISpeen() {
  if (started) co_return;
  started = true;
  // The routine runs on the level, so it dies with it: `this` lives inside the level.
  for (;;) {
    co_await WaitUntil([this] { return dragging; });
    for (const auto& body : bodies) {
      if (!body) continue;
      Transform& t = body->transform();
      Vec3 s = t.localScale();
      s.x = -s.x;
      t.set_localScale(s);
    }
    co_await WaitSeconds(speenDelay);
    // Checked after the pause, so the loop ends at most one delay after the step does, provided it
    // isn't waiting for a drag.
    if (!executing) co_return;
  }
}

void BrushMachine::Finish() {
  // Keeps the ending, and with it onComplete, from running twice if the callback comes again.
  if (finished_) return;
  finished_ = true;
  StopLoopSound(soundvfx);
  executing = false;
  // Gives the skeleton its normal speed back, so that what plays on it next runs by itself.
  if (SkeletonAnimation* phase = level->currentPhase.Get()) phase->timeScale = 1.0f;
  engine().trace().Event("step", {{"action", "finish"}, {"step", "BrushMachine"}});
  const Handle<BaseLevel> lh = levelHandle();
  auto done = [this, lh] {
    if (lh && onComplete) onComplete();
  };
  if (brush1 && level->leftHidePos) Tweens::DOMoveX(*brush1, level->leftHidePos->position().x, 1.0f);
  if (brush2 && level->rightHidePos) {
    // Completion waits for the second brush's slide; the first takes the same 1 s and has no
    // callback of its own.
    Tweens::DOMoveX(*brush2, level->rightHidePos->position().x, 1.0f).OnComplete(done);
  } else {
    engine().log().Error("BrushMachine: brush2 or the level's rightHidePos is missing in level '" +
                         level->gameObject().name + "'; the step ends without the slide out");
    Tweens::DelayedCall(engine(), Handle<Object>(level), 0.0f, done);
  }
}

}  // namespace ls::game
