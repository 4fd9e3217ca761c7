// TweenManager: the engine system that owns every tween and ticks them once a frame. The app adds it
//   engine.AddSystem(std::make_unique<TweenManager>(engine), {Phase::Tweens});
// and the calls in tweens.hpp find it with engine.GetSystem<TweenManager>() (adding it on first
// use when the app has not). Tweens live in a slot table (index + generation, so a TweenId taken
// earlier can tell its tween is gone); the top-level list is never changed while it is iterated:
// new tweens are appended and not ticked until the next tick, killed ones are only marked and
// swept after the loop. Destroying the manager frees every tween without running callbacks
// (the Engine destroys its objects first, then its systems).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"

namespace ls {

class Engine;

class TweenManager final : public EngineSystem {
 public:
  // Project-wide defaults, read when a tween is created.
  struct Settings {
    Ease defaultEase = Ease::OutQuad;
    float defaultOvershoot = kDefaultOvershoot;
    float defaultPeriod = 0.0f;
  };

  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Tick(Phase phase) override;

  // Constructs a tween in a free slot and lists it as top-level. T's constructor takes
  // (TweenManager&, args...).
  template <class T, class... Args>
  T& Create(Args&&... args) {
    auto t = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *t;
    Adopt(std::move(t));
    return ref;
  }

  // The live tween of an id, or null once it died.
  Tween* Find(TweenId id) const;
  bool IsActive(TweenId id) const { return Find(id) != nullptr; }
  // Kills (or completes and kills) every top-level tween whose target is this object. Nested tweens
  // and tweens without a target (delayed calls) are not reached. Returns how many were hit.
  int KillByTarget(ObjectId target, bool complete);
  int CompleteByTarget(ObjectId target);
  int KillAll(bool complete);
  // Top-level tweens alive with this target.
  int CountByTarget(ObjectId target) const;
  // Top-level tweens alive (not nested, not killed).
  size_t ActiveCount() const;
  // Every tween alive, nested ones included.
  size_t LiveCount() const { return live_; }
  bool ticking() const { return ticking_; }

  Engine& engine() const { return engine_; }
  Settings settings;

 private:
  friend class Tween;
  friend class Sequence;
  struct Slot {
    std::unique_ptr<Tween> tween;
    uint32_t generation = 1;
  };
  void Adopt(std::unique_ptr<Tween> t);
  // The tween dies: it stops at once; OnKill fires now, or at the end of the tick when ticking.
  void Despawn(Tween& t);
  void FireKill(Tween& t);
  void Sweep();

  Engine& engine_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Tween*> active_;     // top-level, in creation order; compacted in Sweep
  std::vector<Tween*> killQueue_;  // killed during the tick, OnKill pending
  std::vector<Tween*> dead_;       // OnKill fired, memory freed in Sweep
  size_t live_ = 0;
  bool ticking_ = false;
  bool sweepNeeded_ = false;
};

}  // namespace ls
