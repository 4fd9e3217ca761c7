// Sequence: a timeline of tweens and callbacks, played as one tween. Building (only before the
// first tick; afterwards the calls are ignored with a warning):
//   Append(t)          t starts at the current end of the timeline;
//   Join(t)            t starts where the previous Append/Join/Insert/AppendInterval was placed
//                      (after an AppendInterval: at the start of that interval);
//   Insert(at, t)      t starts at an absolute time;
//   AppendInterval(d)  d seconds of empty time at the end; PrependInterval(d) at the start;
//   AppendCallback(f), InsertCallback(at, f)  a callback at a point of the timeline.
// A nested tween's own delay becomes part of its place; an endless nested loop becomes INT_MAX
// loops. Nested tweens leave the manager's top-level list: kill-by-target cannot reach them, only
// killing the Sequence stops them (and fires their OnKill). They read their start values when the
// playhead first reaches them and keep their own eases; the Sequence's own ease (Linear unless set)
// warps the whole timeline. A yoyo Sequence plays the whole timeline backwards on even cycles.
// A nested tween whose target died is dropped alone, unless it is the Sequence's only content.
// An empty Sequence with no callbacks dies on its first tick.
#pragma once

#include <vector>

#include "engine/tween/tween.hpp"

namespace ls {

class Sequence final : public TweenBuilder<Sequence> {
 public:
  Sequence(TweenManager& m, const char* kind, Handle<Object> owner);

  Sequence& Append(Tween& t);
  Sequence& Join(Tween& t);
  Sequence& Insert(float at, Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback cb);
  Sequence& InsertCallback(float at, TweenCallback cb);

  size_t NestedCount() const;

 protected:
  bool Startup() override;
  bool Apply(float prevPosition, int prevCompletedLoops, int newCompletedSteps, bool useInverse,
             detail::UpdateMode mode) override;
  bool IsSequence() const override { return true; }
  void PrependDelay(float seconds) override { PrependInterval(seconds); }

 private:
  friend class TweenManager;
  struct Item {
    Tween* tween = nullptr;  // null for a callback
    TweenCallback callback;
    float start = 0.0f;
    float end = 0.0f;
  };
  bool CanAdd(const Tween* t, const char* what);
  void DoInsert(Tween& t, float at);
  bool AnyCallbackSet() const;
  // Plays the timeline from `from` to `to` (backwards when to < from). With skipAtFrom, callbacks
  // sitting exactly at `from` stay silent: a yoyo turning round there has already fired them.
  bool ApplyCycle(float from, float to, detail::UpdateMode mode, bool skipAtFrom);
  // Drops a nested tween whose target died. False when it was the only content: kill the Sequence.
  bool DropFailed(size_t index);

  std::vector<Item> items_;
  float lastInsert_ = 0.0f;
};

}  // namespace ls
