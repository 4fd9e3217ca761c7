#include "engine/tween/tween.hpp"

#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_manager.hpp"

namespace ls {

using detail::UpdateMode;

Tween::Tween(TweenManager& manager, const char* kind, float duration)
    : manager_(manager),
      kind_(kind),
      duration_(duration > 0.0f ? duration : 0.0f),
      ease_(manager.settings.defaultEase),
      overshoot_(manager.settings.defaultOvershoot),
      period_(manager.settings.defaultPeriod) {}

void Tween::DoSetEase(Ease e, float overshoot, float period) {
  ease_ = e == Ease::Unset ? manager_.settings.defaultEase : e;
  overshoot_ = overshoot;
  period_ = period;
}

void Tween::DoSetDelay(float seconds) {
  if (locked_ || !active_) return;  // the delay is fixed once the tween has started
  PrependDelay(seconds > 0.0f ? seconds : 0.0f);
}

void Tween::DoSetLoops(int loops, LoopType type) {
  if (locked_ || !active_) return;
  loops_ = loops == 0 ? 1 : (loops < -1 ? -1 : loops);
  loopType_ = type;
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  if (loops_ == -1) return std::numeric_limits<float>::infinity();
  return duration_ * static_cast<float>(loops_);
}

float Tween::Elapsed(bool includeLoops) const {
  if (!includeLoops) return position_;
  // At the end of a cycle completedLoops already counts it and position is the full cycle.
  const int done = position_ >= duration_ && completedLoops_ > 0 ? completedLoops_ - 1 : completedLoops_;
  return static_cast<float>(done) * duration_ + position_;
}

bool Tween::Expired() const {
  // Shortcut tweens own their target: one look-up answers for both.
  if (owner_.id() && !owner_.IsAlive()) return true;
  return target_.id() && !(target_ == owner_) && !target_.IsAlive();
}

void Tween::LogExpired() const {
  manager_.engine().log().Info(std::string("Tween: '") + kind_ +
                               "' stopped because its target or owner was destroyed");
}

void Tween::Fire(const TweenCallback& cb, const char* which) {
  if (!cb) return;
  aliveChecked_ = false;  // a callback may destroy the target
  try {
    cb();
  } catch (const std::exception& e) {
    manager_.engine().log().Error(std::string("Tween: ") + which + " callback of '" + kind_ +
                                  "' threw: " + e.what());
  } catch (...) {
    manager_.engine().log().Error(std::string("Tween: ") + which + " callback of '" + kind_ + "' threw");
  }
}

bool Tween::Update(float delta) {
  locked_ = true;
  if (Expired()) {
    LogExpired();
    return true;
  }
  aliveChecked_ = true;
  // A tick that does not advance the clock (time scale 0, the first frame) leaves the tween alone:
  // it neither counts its delay nor reads its start value.
  if (!playing_ || std::fabs(delta) < 1e-6f) return false;
  if (!delayDone_) {
    const float elapsed = elapsedDelay_ + delta;
    if (elapsed <= delay_) {
      elapsedDelay_ = elapsed;
      return false;
    }
    elapsedDelay_ = delay_;
    delayDone_ = true;
    delta = elapsed - delay_;
  }
  if (!startupDone_) {
    startupDone_ = true;
    aliveChecked_ = false;
    if (!Startup()) return true;
  }
  float toPosition = position_;
  int toLoops = completedLoops_;
  // The common tick: a started tween moving on inside its cycle. No cycle ends, nothing completes
  // and OnStart has fired, so of DoGoto only the write and OnUpdate are left.
  if (playedOnce_ && delta > 0.0f && duration_ > 0.0f) {
    const float to = (toPosition >= duration_ ? 0.0f : toPosition) + delta;
    if (to < duration_) {
      const float prev = position_;
      position_ = to;
      const bool useInverse = loops_ != 1 && loopType_ == LoopType::Yoyo && completedLoops_ % 2 != 0;
      const bool killed = Apply(prev, completedLoops_, 0, useInverse, UpdateMode::Update);
      aliveChecked_ = false;
      if (killed || !active_) return true;
      if (hasOnUpdate_) FireOwn(&TweenCallbacks::onUpdate, "OnUpdate");
      return false;
    }
  }
  if (duration_ <= 0.0f) {
    toPosition = 0.0f;
    toLoops = loops_ == -1 ? completedLoops_ + 1 : loops_;
  } else {
    // Resting on a cycle's end (completedLoops already counts it) is the start of the next one.
    if (toPosition >= duration_) toPosition = 0.0f;
    toPosition += delta;
    // Leftover time runs on into the next cycles.
    while (toPosition >= duration_ && (loops_ == -1 || toLoops < loops_)) {
      toPosition -= duration_;
      ++toLoops;
    }
    if (loops_ != -1 && toLoops >= loops_) toPosition = duration_;
  }
  return DoGoto(toPosition, toLoops, UpdateMode::Update);
}

bool Tween::Goto(float to, UpdateMode mode) {
  aliveChecked_ = false;
  delayDone_ = true;
  elapsedDelay_ = delay_;
  int toLoops = 1;
  float toPosition = 0.0f;
  if (duration_ > 0.0f) {
    const double cycles = std::floor(static_cast<double>(to) / static_cast<double>(duration_));
    toLoops = cycles >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(cycles);
    toPosition = std::fmod(to, duration_);
  }
  if (loops_ != -1 && toLoops >= loops_) {
    toLoops = loops_;
    toPosition = duration_;
  } else if (toPosition >= duration_) {
    toPosition = 0.0f;
  }
  return DoGoto(toPosition, toLoops, mode);
}

bool Tween::DoGoto(float toPosition, int toCompletedLoops, UpdateMode mode) {
  if (!startupDone_) {
    startupDone_ = true;
    if (!Startup()) return true;
  }
  if (!playedOnce_ && mode == UpdateMode::Update) {
    playedOnce_ = true;
    FireOwn(&TweenCallbacks::onStart, "OnStart");
    if (!active_) return true;
  }
  const float prevPosition = position_;
  const int prevLoops = completedLoops_;
  completedLoops_ = toCompletedLoops;
  if (loops_ != -1) complete_ = completedLoops_ == loops_;
  // A nested tween rewound by a looping Sequence completes (and reports it) again.
  if (!complete_) completeFired_ = false;
  int newSteps = 0;
  if (mode == UpdateMode::Update) {
    newSteps = completedLoops_ > prevLoops ? completedLoops_ - prevLoops : 0;
  } else if (IsSequence()) {
    newSteps = prevLoops - toCompletedLoops;
    if (newSteps < 0) newSteps = -newSteps;
  }
  position_ = toPosition;
  if (position_ > duration_) {
    position_ = duration_;
  } else if (position_ <= 0.0f) {
    position_ = completedLoops_ > 0 || complete_ ? duration_ : 0.0f;
  }
  // The backward half of a yoyo: odd cycles done and inside a cycle, or even done at a cycle end.
  const bool useInverse = loops_ != 1 && loopType_ == LoopType::Yoyo &&
                          (position_ < duration_ ? completedLoops_ % 2 != 0 : completedLoops_ % 2 == 0);
  const bool killed = Apply(prevPosition, prevLoops, newSteps, useInverse, mode);
  aliveChecked_ = false;
  if (killed || !active_) return true;
  if (hasOnUpdate_) FireOwn(&TweenCallbacks::onUpdate, "OnUpdate");
  if (newSteps > 0 && mode == UpdateMode::Update)
    for (int i = 0; i < newSteps && active_; ++i) FireOwn(&TweenCallbacks::onStepComplete, "OnStepComplete");
  if (complete_ && !completeFired_ && active_) {
    completeFired_ = true;
    FireOwn(&TweenCallbacks::onComplete, "OnComplete");
  }
  // Top-level tweens die on completion; nested ones belong to their Sequence.
  return parent_ == nullptr && complete_;
}

void Tween::Complete() {
  if (!active_) return;
  if (parent_ != nullptr) {
    manager_.engine().log().Warning(std::string("Tween: Complete on '") + kind_ +
                                    "' ignored: it is nested in a Sequence");
    return;
  }
  if (loops_ == -1) return;  // endless: nothing to complete
  locked_ = true;
  const bool failed = complete_ ? false : DoGoto(duration_, loops_, UpdateMode::Goto);
  if (active_ && (failed || complete_)) manager_.Despawn(*this);
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  if (parent_ != nullptr) {
    manager_.engine().log().Warning(std::string("Tween: Kill on '") + kind_ +
                                    "' ignored: it is nested in a Sequence (kill the Sequence)");
    return;
  }
  if (complete) {
    Complete();
    if (!active_) return;
  }
  manager_.Despawn(*this);
}

}  // namespace ls
