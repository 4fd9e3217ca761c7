// TrackEntry: one animation playing (or queued) on one track of an AnimationState, with its
// events. Listeners may name an owner object: once the owner is destroyed the listener is dropped
// without running, so a level destroyed mid-chain leaves nothing behind.
//
// Lifetime (the safe option): entries live in a pool owned by their AnimationState, so a
// TrackEntry* never points at freed memory while its state lives. After Dispose the entry goes
// back to the pool with a new generation and all its listeners cleared; it may be handed out again
// for a later animation. So:
//  - use a TrackEntry* only until its Dispose (typically: set fields and listeners right after
//    SetAnimation, read it inside its own handlers);
//  - to keep an entry across frames, keep a TrackEntryRef: Get() answers null once the entry was
//    disposed or its state is gone (also after a component's Initialize(true)).
// An unknown animation name gives the state's empty entry (IsEmpty() true): it is on no track,
// never fires, and listeners added to it are dropped. Callers need no null check.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/skeletal/animation.hpp"

namespace ls {

class TrackEntry;
class AnimationState;
using TrackEntryHandler = std::function<void(TrackEntry&)>;

// The listeners of one event kind. `+=` adds one without an owner.
class TrackEvent {
 public:
  void Add(TrackEntryHandler fn, Handle<Object> owner);
  void Add(TrackEntryHandler fn, Object& owner) { Add(std::move(fn), Handle<Object>(&owner)); }
  void Add(TrackEntryHandler fn);
  TrackEvent& operator+=(TrackEntryHandler fn) {
    Add(std::move(fn));
    return *this;
  }
  void Clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  size_t size() const { return listeners_.size(); }

 private:
  friend class AnimationState;
  struct Listener {
    TrackEntryHandler fn;
    Handle<Object> owner;
    bool owned = false;
  };
  std::vector<Listener> listeners_;
  bool inert_ = false;  // the empty entry's events drop what they are given
};

class TrackEntry {
 public:
  const Animation* animation() const { return animation_; }
  const std::string& animationName() const;
  int TrackIndex() const { return track_; }
  // True for the stand-in entry an unknown animation name returns.
  bool IsEmpty() const { return animation_ == nullptr; }
  // Changes each time the entry goes back to the pool.
  uint32_t generation() const { return generation_; }
  // The entry queued after this one by AddAnimation, or null.
  TrackEntry* Next() const { return next_; }

  bool Loop = false;
  float TimeScale = 1.0f;
  float TrackTime = 0.0f;  // seconds this entry has played, scaled by its and the state's scale
  float TrackEnd = std::numeric_limits<float>::infinity();  // End fires once track time passes it
  float Delay = 0.0f;                                       // queued: track time of the previous entry
  float AnimationStart = 0.0f;
  float AnimationEnd = 0.0f;  // the animation's duration unless changed

  // The time in the animation the next Apply poses (wrapped when looping, held at the end).
  float AnimationTime() const;
  // True once the (first pass of the) animation has played to its end.
  bool IsComplete() const { return TrackTime >= AnimationEnd - AnimationStart; }

  TrackEvent Start, Interrupt, End, Dispose, Complete;

 private:
  friend class AnimationState;
  float TrackComplete() const;
  void Reset();

  const Animation* animation_ = nullptr;
  int track_ = 0;
  uint32_t generation_ = 1;
  TrackEntry* next_ = nullptr;
  float lastAppliedTrackTime_ = -1.0f;  // track time at the last Apply, -1 before the first
  float lastAppliedAnimTime_ = -1.0f;
  bool ended_ = false;  // End queued: never applied and never completes again
};

// The entries of one state. Shared so that TrackEntryRef can notice when the state is gone.
struct TrackEntryPool {
  std::vector<std::unique_ptr<TrackEntry>> all;
  std::vector<TrackEntry*> free;
};

// A weak reference to a TrackEntry that is safe to keep across frames.
class TrackEntryRef {
 public:
  TrackEntryRef() = default;
  TrackEntryRef(const std::shared_ptr<TrackEntryPool>& pool, TrackEntry* e)
      : pool_(pool), entry_(e), generation_(e != nullptr ? e->generation() : 0) {}
  TrackEntry* Get() const {
    if (entry_ == nullptr || pool_.expired() || entry_->generation() != generation_) return nullptr;
    return entry_;
  }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  std::weak_ptr<TrackEntryPool> pool_;
  TrackEntry* entry_ = nullptr;
  uint32_t generation_ = 0;
};

}  // namespace ls
