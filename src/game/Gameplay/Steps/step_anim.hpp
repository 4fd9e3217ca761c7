// PlayStepAnimation: how the animation-driven steps (Scrape, AirPump) play one non-looping
// animation on a level's skeleton and go on when it ends. `then` is attached to the entry's
// completion, owned by the level, so a destroyed level runs nothing. A missing skeleton or an
// unknown name would stall the level forever: it is named in the log ("<step>: '<name>' is not an
// animation of '<object>'; skipped") and `then` runs on the next tick instead (a zero delayed call
// owned by the level). Returns whether the animation plays.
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

}  // namespace ls::game
