#include "engine/tween/sequence.hpp"

#include <algorithm>
#include <climits>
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
  const TweenCallbacks* c = callbacks_.get();
  return c != nullptr && (c->onStart || c->onUpdate || c->onStepComplete || c->onComplete || c->onKill);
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

// The playhead moves from (prevPosition, prevCompletedLoops) to (position_, completedLoops_). Every
// cycle finished on the way is played out to its end (forward, or backward for the even cycles of
// a yoyo), then the current cycle from its start. Values come from absolute jumps of the nested
// tweens; callbacks fire once each time the playhead passes them (a yoyo's turning point once).
bool Sequence::Apply(float prevPosition, int prevCompletedLoops, int newCompletedSteps, bool useInverse,
                     UpdateMode mode) {
  if (ExpiredNow()) {
    LogExpired();
    return true;
  }
  const bool yoyo = loops_ != 1 && loopType_ == LoopType::Yoyo;
  const bool restart = loops_ != 1 && loopType_ != LoopType::Yoyo;
  auto warp = [this](float p) { return ease_ == Ease::Linear ? p : duration_ * EaseAt(p / duration_); };
  auto rewind = [this] { return ApplyCycle(duration_, 0.0f, UpdateMode::Goto, false); };
  if (duration_ <= 0.0f) return ApplyCycle(0.0f, 0.0f, mode, false);

  float prevPos = prevPosition;
  bool turning = false;  // the pass starts on a yoyo's turning point, whose callbacks already fired
  // The last tick ended exactly on a cycle's end (completedLoops already counts it): this one
  // begins the next cycle from its start, rewound first when restarting.
  const bool advancing = completedLoops_ > prevCompletedLoops ||
                         (completedLoops_ == prevCompletedLoops && position_ < duration_);
  if (mode == UpdateMode::Update && prevPosition >= duration_ && prevCompletedLoops > 0 && advancing) {
    if (restart && rewind()) return true;
    prevPos = 0.0f;
    turning = yoyo;
  }
  // Where a cycle-local position sits on the timeline (the even cycles of a yoyo run mirrored; at a
  // cycle's very end the cycle just finished decides).
  auto timelineAt = [&](float pos, int loops) {
    const bool inv = yoyo && (pos < duration_ ? loops % 2 != 0 : loops % 2 == 0);
    return inv ? duration_ - warp(pos) : warp(pos);
  };
  if (!(mode == UpdateMode::Update && newCompletedSteps > 0)) {
    // Inside one cycle, or a Goto (Complete, a parent Sequence): one straight jump.
    return ApplyCycle(timelineAt(prevPos, prevCompletedLoops), timelineAt(position_, completedLoops_), mode,
                      mode == UpdateMode::Update && turning);
  }
  // Which way the cycle the playhead left was playing.
  bool inverse = yoyo && prevCompletedLoops % 2 != 0;
  const int cycles = completedLoops_;
  const float cyclePos = position_;
  float from = inverse ? duration_ - warp(prevPos) : warp(prevPos);
  for (int run = 0; run < newCompletedSteps; ++run) {
    if (run > 0) {
      if (restart) {
        if (rewind()) return true;
        from = 0.0f;
      } else {
        from = inverse ? duration_ : 0.0f;
      }
    }
    const float to = inverse ? 0.0f : duration_;
    if (ApplyCycle(from, to, mode, run == 0 ? turning : yoyo)) return true;
    if (yoyo) inverse = !inverse;
  }
  // A callback moved, restarted or killed the Sequence: stop here.
  if (!active_) return true;
  if (cycles != completedLoops_ || cyclePos != position_) return false;
  // Finished, or landed exactly on a cycle's end: the next cycle has not begun.
  if (complete_ || position_ >= duration_) return false;
  if (restart && rewind()) return true;
  const float start = useInverse ? duration_ : 0.0f;
  const float to = useInverse ? duration_ - warp(position_) : warp(position_);
  return ApplyCycle(start, to, mode, yoyo);
}

bool Sequence::ApplyCycle(float from, float to, UpdateMode mode, bool skipAtFrom) {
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
        // Played backwards the start is exclusive: the pass that ended there fired it.
        if (mode == UpdateMode::Update && item.start < from) Fire(item.callback, "Sequence");
        continue;
      }
      Tween& t = *item.tween;
      if (!t.startupDone_) continue;  // never reached: nothing to rewind
      float gotoPos = to - item.start;
      if (gotoPos < 0.0f) gotoPos = 0.0f;
      if (t.Goto(gotoPos, mode)) {
        if (!DropFailed(k)) return true;
        continue;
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
      // Only a normal tick fires them (never Complete); the filter above already made `from`
      // exclusive except at 0, the start of a cycle.
      if (mode == UpdateMode::Update && !(skipAtFrom && item.start == from)) Fire(item.callback, "Sequence");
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
    const size_t before = items_.size();
    if (t.Goto(gotoPos, mode)) {
      if (!DropFailed(k)) return true;
      if (items_.size() < before) --k;
      continue;
    }
  }
  return false;
}

}  // namespace ls
