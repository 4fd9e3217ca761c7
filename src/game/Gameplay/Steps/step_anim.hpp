// The animation helpers of the steps.
// PlayStepAnimation: how the animation-driven steps (Scrape, AirPump) play one non-looping
// animation on a level's skeleton and go on when it ends. `then` is attached to the entry's
// completion, owned by the level, so a destroyed level runs nothing. A missing skeleton or an
// unknown name would stall the level forever: it is named in the log ("<step>: '<name>' is not an
// animation of '<object>'; skipped") and `then` runs on the next tick instead (a zero delayed call
// owned by the level). Returns whether the animation plays.
// PrepScrubAnimation / ScrubAnimation: the steps the finger moves by hand (Weld, BrushMachine).
// Prep sets `name` on the skeleton from its setup pose, paused (timeScale 0), with `onComplete`
// on its completion (owned by the level), and puts its length in `animTime`. An unknown name or a
// zero-length animation (which would complete at its first Apply, before the tool arrives) is
// named in the log ("<step>: '<name>' is not an animation of '<object>'; <firstMove> finishes the
// step", or "... has no length; ..."), and Prep returns false: the step then lets its first move
// finish it. Scrub advances the paused animation by the share of one frame that makes `fullTime`
// seconds of scrubbing play all of it; the same share goes to `timePassed`, so the returned
// progress reads 1 in the frame whose Apply completes the animation, before `onComplete` runs.
#pragma once

#include <functional>
#include <string>

#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Gameplay/BaseLevel.hpp"

namespace ls::game {

inline bool PlayStepAnimation(BaseLevel& level, SkeletonAnimation* skeleton, const std::string& name,
                              const char* stepName, std::function<void()> then) {
  const Handle<BaseLevel> lh(&level);
  if (skeleton != nullptr) {
    TrackEntry* entry = skeleton->AnimationState().SetAnimation(0, name, false);
    if (!entry->IsEmpty()) {
      entry->Complete.Add(
          [lh, then](TrackEntry&) {
            if (lh && then) then();
          },
          level);
      return true;
    }
  }
  const std::string where = skeleton != nullptr ? skeleton->gameObject().name : std::string("(no skeleton)");
  level.engine().log().Error(std::string(stepName) + ": '" + name + "' is not an animation of '" + where +
                             "'; skipped");
  Tweens::DelayedCall(level.engine(), Handle<Object>(&level), 0.0f, [lh, then] {
    if (lh && then) then();
  });
  return false;
}

inline bool PrepScrubAnimation(BaseLevel& level, SkeletonAnimation& skeleton, const std::string& name,
                               const char* stepName, const char* firstMove, TrackEntryHandler onComplete,
                               float& animTime) {
  AnimationState& state = skeleton.AnimationState();
  state.ClearTracks();
  skeleton.Skeleton().SetToSetupPose();
  TrackEntry* entry = state.SetAnimation(0, name, false);
  entry->Complete.Add(std::move(onComplete), level);
  skeleton.timeScale = 0.0f;
  const Animation* anim = state.data().FindAnimation(name);
  animTime = anim != nullptr ? anim->Duration() : 0.0f;
  Log& log = level.engine().log();
  if (entry->IsEmpty())
    log.Error(std::string(stepName) + ": '" + name + "' is not an animation of '" +
              skeleton.gameObject().name + "'; " + firstMove + " finishes the step");
  else if (animTime <= 0.0f)
    log.Error(std::string(stepName) + ": '" + name + "' of '" + skeleton.gameObject().name +
              "' has no length; " + firstMove + " finishes the step");
  return !entry->IsEmpty() && animTime > 0.0f;
}

inline float ScrubAnimation(SkeletonAnimation& skeleton, float animTime, float fullTime, float deltaTime,
                            float& timePassed) {
  const float d = (animTime / fullTime) * deltaTime;
  skeleton.AnimationState().Update(d);
  timePassed += d;
  return timePassed / animTime;
}

}  // namespace ls::game
