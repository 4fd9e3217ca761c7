// Tween: one timed change (a Tweener) or a timeline of them (a Sequence), owned by the engine's
// TweenManager. Game code never constructs one: the calls in tweens.hpp create it and hand back a
// reference for chaining settings (`SetEase(...).SetLoops(...).OnComplete(...)`).
//
// Lifetime. A tween lives from its creation until it completes, is killed, or its owner or target
// object dies. The reference returned at creation stays valid until the end of the tween tick in
// which it died (or, killed outside a tick, until the end of the next tick), so chaining, its own
// callbacks and a call right after Kill are safe. Anything kept across frames must be a TweenId
// (id()), looked up with TweenManager::Find, which answers null once the tween is gone.
//
// The clock. Each frame the manager ticks every top-level tween once (Phase::Tweens), with scaled
// game time, or unscaled time after SetUpdate(true). A tween created inside a tick (in a callback)
// first moves on the next tick; one created in Update moves in the same frame's tick.
//  - The delay runs first (once, not per loop). The start value is read on the first tick after
//    the delay has passed, not at creation.
//  - Loops: n cycles in total (0 counts as 1, -1 is endless). Restart jumps back to the start
//    value; Yoyo plays every even cycle as the exact time-reverse; Incremental adds one change per
//    cycle. Leftover time carries into the next cycle; one big step can finish several cycles.
//  - The end value is written exactly. A zero-length tween jumps to its end on its first tick.
//  - SetLoops and SetDelay are ignored once the tween has been ticked or put in a Sequence.
// Callbacks, in this order within a tick: OnStart (first tick that moves it), OnUpdate (after each
// write), OnStepComplete (after every finished cycle), OnComplete (once, after the last cycle;
// never for endless loops), OnKill (when it dies for any reason). An exception thrown by a
// callback is caught and logged.
//
// Killing. Kill(false) stops the tween where it is and fires OnKill only. Kill(true) first jumps to
// the final state of all cycles and fires OnComplete (OnStepComplete is skipped, so a delayed
// call killed with complete does not run its callback); an endless tween is just killed. A kill
// made during a tick marks the tween: it does not move again and OnKill fires at the end of the
// tick. Outside a tick OnKill fires at once.
//
// Safety. Owner and target are weak Handles. When either has been destroyed (or its Destroy is
// pending) the tween is killed without OnComplete (OnKill fires, an Info line is logged); inside a
// Sequence only the failing nested tween is dropped. An inactive but live target keeps tweening.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/handle.hpp"
#include "engine/tween/ease.hpp"

namespace ls {

class Sequence;
class TweenManager;

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// A weak id of a tween: slot index plus generation, safe to keep after the tween died.
struct TweenId {
  uint32_t index = 0;  // 0 is "no tween"
  uint32_t generation = 0;
  constexpr bool operator==(const TweenId&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

using TweenCallback = std::function<void()>;

// A tween's callbacks, kept apart from it (made by the first OnX call): the tick walks thousands
// of tweens, and the closures would otherwise spread them over twice the memory.
struct TweenCallbacks {
  TweenCallback onStart;
  TweenCallback onUpdate;
  TweenCallback onStepComplete;
  TweenCallback onComplete;
  TweenCallback onKill;
};

namespace detail {
// How a jump in time treats callbacks: Update fires everything; Goto (Complete, and nested tweens
// inside a completing Sequence) skips OnStart, OnStepComplete and callbacks inserted in Sequences.
enum class UpdateMode : uint8_t { Update, Goto };
}  // namespace detail

class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- control ---------------------------------------------------------------------------------
  void Kill(bool complete = false);
  // Jumps to the final state of all cycles and fires OnComplete, then dies. Endless: no effect.
  void Complete();
  void Pause() { playing_ = false; }
  void Play() { playing_ = true; }

  // --- queries ---------------------------------------------------------------------------------
  TweenId id() const { return id_; }
  bool IsActive() const { return active_; }
  // Active, not paused and not yet complete (a tween still in its delay is playing).
  bool IsPlaying() const { return active_ && playing_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool IsNested() const { return parent_ != nullptr; }
  // One cycle, or all cycles (infinity for endless loops).
  float Duration(bool includeLoops = true) const;
  // Time into the current cycle, or into the whole tween.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const { return completedLoops_; }
  int Loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  float Delay() const { return delay_; }
  Ease ease() const { return ease_; }
  bool ignoresTimeScale() const { return ignoreTimeScale_; }
  const Handle<Object>& target() const { return target_; }
  const Handle<Object>& owner() const { return owner_; }
  // What made it ("DOMoveY", "To", "Sequence", "DelayedCall"): for log lines.
  const char* kind() const { return kind_; }

 protected:
  Tween(TweenManager& manager, const char* kind, float duration);

  // Settings, exposed with the right return type by TweenBuilder.
  void DoSetEase(Ease e, float overshoot, float period);
  void DoSetDelay(float seconds);
  void DoSetLoops(int loops, LoopType type);
  virtual void PrependDelay(float seconds) {
    delay_ = seconds;
    delayDone_ = seconds <= 0.0f;
  }

  // Reads the start values. False (after logging why) when the tween cannot run: it is killed.
  virtual bool Startup() = 0;
  // Writes the state at position_ (mirrored when useInverse). True when the tween must die.
  virtual bool Apply(float prevPosition, int prevCompletedLoops, int newCompletedSteps, bool useInverse,
                     detail::UpdateMode mode) = 0;
  virtual bool IsSequence() const { return false; }

  // True when the owner or the target has been destroyed (or is being destroyed).
  bool Expired() const;
  // Apply's own Expired check, skipped when Update has just made it and nothing (no callback, no
  // getter) has run since.
  bool ExpiredNow() const { return !aliveChecked_ && Expired(); }
  // Logs why a tween stopped early (the target or owner died).
  void LogExpired() const;
  // Runs a callback, catching and logging what it throws.
  void Fire(const TweenCallback& cb, const char* which);
  // Runs one of this tween's own callbacks when it is set.
  void FireOwn(TweenCallback TweenCallbacks::*which, const char* name) {
    if (callbacks_ && callbacks_.get()->*which) Fire(callbacks_.get()->*which, name);
  }
  TweenCallbacks& callbacks() {
    if (!callbacks_) callbacks_ = std::make_unique<TweenCallbacks>();
    return *callbacks_;
  }
  float EaseAt(float t) const {
    // The project's default curve and the plain line inline (the same formulas as EaseValue);
    // the others through EaseValue.
    if (t > 0.0f && t < 1.0f) {
      if (ease_ == Ease::OutQuad) return -t * (t - 2.0f);
      if (ease_ == Ease::Linear) return t;
    }
    return EaseValue(ease_, t, overshoot_, period_);
  }

  // Moves the playhead to (position, completedLoops), writes, fires callbacks. True to kill.
  bool DoGoto(float toPosition, int toCompletedLoops, detail::UpdateMode mode);
  // Jumps to an absolute time (nested tweens inside a Sequence are driven this way).
  bool Goto(float to, detail::UpdateMode mode);

  TweenManager& manager_;
  TweenId id_{};
  const char* kind_ = "Tween";
  Handle<Object> owner_;
  Handle<Object> target_;

  float duration_ = 0.0f;
  float delay_ = 0.0f;
  float elapsedDelay_ = 0.0f;
  float position_ = 0.0f;  // time into the current cycle
  int loops_ = 1;
  int completedLoops_ = 0;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  float overshoot_ = kDefaultOvershoot;
  float period_ = 0.0f;
  bool ignoreTimeScale_ = false;

  bool active_ = true;
  bool playing_ = true;
  bool locked_ = false;  // ticked or nested: loops and delay are fixed
  bool delayDone_ = true;
  bool startupDone_ = false;
  bool playedOnce_ = false;
  bool complete_ = false;
  bool completeFired_ = false;
  bool killFired_ = false;
  bool aliveChecked_ = false;  // Expired() was false and nothing has run since
  bool hasOnUpdate_ = false;   // onUpdate is set: the tick need not touch the callbacks otherwise

  Sequence* parent_ = nullptr;
  float sequencedStart_ = 0.0f;
  float sequencedEnd_ = 0.0f;

  std::unique_ptr<TweenCallbacks> callbacks_;

 private:
  friend class TweenManager;
  friend class Sequence;
  // One top-level tick with this tween's own delta. True when it must be killed.
  bool Update(float delta);
};

// The chainable settings, returning the concrete type so Sequence and Tweener calls can follow.
template <class Self>
class TweenBuilder : public Tween {
 public:
  // `Unset` means the project default (TweenManager::settings.defaultEase).
  Self& SetEase(Ease e) {
    DoSetEase(e, overshoot_, period_);
    return self();
  }
  // Overshoot for the Back curves, amplitude for Elastic.
  Self& SetEase(Ease e, float overshoot) {
    DoSetEase(e, overshoot, period_);
    return self();
  }
  // Amplitude and period (fraction of the duration) for Elastic.
  Self& SetEase(Ease e, float amplitude, float period) {
    DoSetEase(e, amplitude, period);
    return self();
  }
  // On a Sequence the delay becomes an interval at its start.
  Self& SetDelay(float seconds) {
    DoSetDelay(seconds);
    return self();
  }
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    DoSetLoops(loops, type);
    return self();
  }
  // True: count unscaled (real) time instead of scaled game time.
  Self& SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return self();
  }
  // The object whose lifetime bounds the tween (a shortcut's owner is its target; a level that
  // moves the camera makes itself the owner, so its death stops the move and its callbacks).
  Self& SetOwner(Handle<Object> owner) {
    owner_ = owner;
    return self();
  }
  // The object kill-by-target finds it by; when it dies the tween dies too.
  Self& SetTarget(Handle<Object> target) {
    target_ = target;
    return self();
  }
  Self& OnStart(TweenCallback cb) {
    this->callbacks().onStart = std::move(cb);
    return self();
  }
  Self& OnUpdate(TweenCallback cb) {
    this->hasOnUpdate_ = static_cast<bool>(cb);
    this->callbacks().onUpdate = std::move(cb);
    return self();
  }
  Self& OnStepComplete(TweenCallback cb) {
    this->callbacks().onStepComplete = std::move(cb);
    return self();
  }
  Self& OnComplete(TweenCallback cb) {
    this->callbacks().onComplete = std::move(cb);
    return self();
  }
  Self& OnKill(TweenCallback cb) {
    this->callbacks().onKill = std::move(cb);
    return self();
  }

 protected:
  using Tween::Tween;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace ls
