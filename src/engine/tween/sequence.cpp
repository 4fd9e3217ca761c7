#include "engine/tween/sequence.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/tween/tween_manager.hpp"

namespace ls {

using detail::UpdateMode;

Sequence::Sequence(TweenManager& m, const char* kind, Handle<Object> owner)
    : TweenBuilder<Sequence>(m, kind, 0.0f) {
  owner_ = owner;
  ease_ = Ease::Linear;  // a Sequence plays its timeline straight unless told otherwise
}

size_t Sequence::NestedCount() const {
  return static_cast<size_t>(
      std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.tween; }));
}

bool Sequence::CanAdd(const Tween* t, const char* what) {
  const char* why = nullptr;
  if (!active_)
    why = "the Sequence is dead";
  else if (locked_)
    why = "the Sequence has already started";
  else if (t != nullptr && t == this)
    why = "a Sequence cannot hold itself";
  else if (t != nullptr && !t->active_)
    why = "the tween is dead";
  else if (t != nullptr && t->parent_ != nullptr)
    why = "the tween is already in a Sequence";
  else if (t != nullptr && t->locked_)
    why = "the tween has already started";
  if (why == nullptr) return true;
  manager_.engine().log().Warning(std::string("Tween: Sequence ") + what + " ignored: " + why);
  return false;
}

void Sequence::DoInsert(Tween& t, float at) {
  // The nested tween's delay becomes part of its place on the timeline.
  at += t.delay_;
  lastInsert_ = at;
  t.parent_ = this;
  t.locked_ = true;
  if (t.loops_ == -1) t.loops_ = INT_MAX;
  const float full = t.duration_ * static_cast<float>(t.loops_);
  t.delay_ = t.elapsedDelay_ = 0.0f;
  t.delayDone_ = true;
  t.sequencedStart_ = at;
  t.sequencedEnd_ = at + full;
  if (t.sequencedEnd_ > duration_) duration_ = t.sequencedEnd_;
  items_.push_back({&t, {}, t.sequencedStart_, t.sequencedEnd_});
  // It leaves the top-level list at the next sweep; the tick skips it from now on.
  manager_.sweepNeeded_ = true;
}

Sequence& Sequence::Append(Tween& t) {
  if (CanAdd(&t, "Append")) DoInsert(t, duration_);
  return *this;
}

Sequence& Sequence::Join(Tween& t) {
  if (CanAdd(&t, "Join")) DoInsert(t, lastInsert_);
  return *this;
}

Sequence& Sequence::Insert(float at, Tween& t) {
  if (CanAdd(&t, "Insert")) DoInsert(t, at > 0.0f ? at : 0.0f);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!CanAdd(nullptr, "AppendInterval")) return *this;
  lastInsert_ = duration_;
  duration_ += seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (!CanAdd(nullptr, "PrependInterval")) return *this;
  if (seconds <= 0.0f) return *this;
  lastInsert_ = 0.0f;
  duration_ += seconds;
  for (Item& i : items_) {
    i.start += seconds;
    i.end += seconds;
    if (i.tween != nullptr) {
      i.tween->sequencedStart_ = i.start;
      i.tween->sequencedEnd_ = i.end;
    }
  }
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback cb) { return InsertCallback(duration_, std::move(cb)); }

Sequence& Sequence::InsertCallback(float at, TweenCallback cb) {
  if (!CanAdd(nullptr, "InsertCallback") || !cb) return *this;
  if (at < 0.0f) at = 0.0f;
  lastInsert_ = at;
  items_.push_back({nullptr, std::move(cb), at, at});
  if (duration_ < at) duration_ = at;
  return *this;
}

bool Sequence::AnyCallbackSet() const {
  return onStart_ || onUpdate_ || onStepComplete_ || onComplete_ || onKill_;
}

bool Sequence::Startup() {
  if (Expired()) {
    LogExpired();
    return false;
  }
  if (items_.empty() && !AnyCallbackSet()) {
    manager_.engine().log().Info(std::string("Tween: empty '") + kind_ + "' with no callbacks killed");
    return false;
  }
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.start < b.start; });
  return true;
}

bool Sequence::DropFailed(size_t index) {
  if (NestedCount() == 1 && items_.size() == 1 && !AnyCallbackSet()) return false;
  Tween* t = items_[index].tween;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  t->parent_ = nullptr;  // dies on its own: OnKill fires like a top-level kill
  manager_.Despawn(*t);
  return true;
}

bool Sequence::Apply(float prevPosition, int prevCompletedLoops, int newCompletedSteps, bool useInverse,
                     UpdateMode mode) {
  if (Expired()) {
    LogExpired();
    return true;
  }
  float prevPos = prevPosition;
  float newPos = position_;
  if (ease_ != Ease::Linear) {
    prevPos = duration_ * EaseAt(duration_ > 0.0f ? prevPos / duration_ : 1.0f);
    newPos = duration_ * EaseAt(duration_ > 0.0f ? newPos / duration_ : 1.0f);
  }
  float from = 0.0f;
  float to = 0.0f;
  const bool yoyo = loops_ != 1 && loopType_ == LoopType::Yoyo;
  bool prevPosIsInverse = loopType_ == LoopType::Yoyo &&
                          (prevPos < duration_ ? prevCompletedLoops % 2 != 0 : prevCompletedLoops % 2 == 0);
  if (newCompletedSteps > 0) {
    const int cycles = completedLoops_;
    const float cyclePos = position_;
    from = prevPos;
    if (mode == UpdateMode::Update) {
      // Play out every cycle this step finished, so each nested tween reaches its end.
      for (int run = 0; run < newCompletedSteps; ++run) {
        if (run > 0) {
          from = to;
        } else if (prevPosIsInverse) {
          from = duration_ - from;
        }
        to = prevPosIsInverse ? 0.0f : duration_;
        if (ApplyCycle(from, to, mode, useInverse, prevPosIsInverse, true)) return true;
        if (yoyo) prevPosIsInverse = !prevPosIsInverse;
      }
      // A callback moved or restarted the Sequence: stop here.
      if (cycles != completedLoops_ || std::fabs(cyclePos - position_) > 0.0f) return !active_;
    } else {
      if (yoyo && newCompletedSteps % 2 != 0) {
        prevPosIsInverse = !prevPosIsInverse;
        prevPos = duration_ - prevPos;
      }
      newCompletedSteps = 0;
    }
  }
  if (newCompletedSteps == 1 && complete_) return false;  // the cycle loop already finished it
  if (newCompletedSteps > 0 && !complete_) {
    from = useInverse ? duration_ : 0.0f;
    // Restart: rewind every nested tween to its start before playing the new cycle.
    if (loopType_ == LoopType::Restart && to > 0.0f)
      ApplyCycle(duration_, 0.0f, UpdateMode::Goto, false, false, false);
  } else {
    from = useInverse ? duration_ - prevPos : prevPos;
  }
  return ApplyCycle(from, useInverse ? duration_ - newPos : newPos, mode, useInverse, prevPosIsInverse,
                    false);
}

bool Sequence::ApplyCycle(float from, float to, UpdateMode mode, bool useInverse, bool prevPosIsInverse,
                          bool multiCycleStep) {
  const bool wasPlaying = playing_;
  const bool backwardsUpdate = to < from;
  // Index loops: a failing nested tween is removed from items_ as we go.
  if (backwardsUpdate) {
    for (size_t k = items_.size(); k-- > 0;) {
      if (!active_) return true;
      if (!playing_ && wasPlaying) return false;
      Item& item = items_[k];
      if (item.end < to || item.start > from) continue;
      if (item.tween == nullptr) {
        if (mode == UpdateMode::Update && prevPosIsInverse) Fire(item.callback, "Sequence");
        continue;
      }
      Tween& t = *item.tween;
      if (!t.startupDone_) continue;  // never reached: nothing to rewind
      float gotoPos = to - item.start;
      if (gotoPos < 0.0f) gotoPos = 0.0f;
      t.backwards_ = true;
      if (t.Goto(gotoPos, mode)) {
        if (!DropFailed(k)) return true;
        continue;
      }
      if (multiCycleStep && t.IsSequence()) {
        bool toCompleted = completedLoops_ == 0;
        if (t.backwards_) toCompleted = !toCompleted;
        if (useInverse) toCompleted = !toCompleted;
        t.position_ = toCompleted ? 0.0f : t.duration_;
      }
    }
    return false;
  }
  for (size_t k = 0; k < items_.size(); ++k) {
    if (!active_) return true;
    if (!playing_ && wasPlaying) return false;
    Item& item = items_[k];
    if (item.start > to || (item.start > 0.0f && item.end <= from) || (item.start <= 0.0f && item.end < from))
      continue;
    if (item.tween == nullptr) {
      // Inserted callbacks fire only when played forward by a normal tick.
      if (mode == UpdateMode::Update && !useInverse && !prevPosIsInverse) Fire(item.callback, "Sequence");
      continue;
    }
    Tween& t = *item.tween;
    float gotoPos = to - item.start;
    if (gotoPos < 0.0f) gotoPos = 0.0f;
    // Passing a nested tween's end always lands it on its final state (and its OnComplete).
    if (to >= item.end) {
      const float full = t.duration_ * static_cast<float>(t.loops_);
      if (gotoPos < full) gotoPos = full;
    }
    t.backwards_ = false;
    const size_t before = items_.size();
    if (t.Goto(gotoPos, mode)) {
      if (!DropFailed(k)) return true;
      if (items_.size() < before) --k;
      continue;
    }
    if (multiCycleStep && t.IsSequence()) {
      if (position_ <= 0.0f && completedLoops_ == 0) {
        t.position_ = 0.0f;
      } else {
        bool toCompleted = completedLoops_ == 0;
        if (t.backwards_) toCompleted = !toCompleted;
        if (useInverse) toCompleted = !toCompleted;
        t.position_ = toCompleted ? 0.0f : t.duration_;
      }
    }
  }
  return false;
}

}  // namespace ls
