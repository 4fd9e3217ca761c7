// Timed routines: C++20 coroutines started on a component (Component::StartRoutine).
//
//   Routine Blink(Handle<Sprite> s) {
//     for (int i = 0; i < 3; ++i) { s->visible = !s->visible; co_await WaitSeconds(0.2f); }
//   }
//
// The body runs synchronously up to its first co_await, then the scheduler resumes it once per
// frame after Update, when its wait is over:
//   NextFrame              — the next frame;
//   WaitSeconds(s)         — game (scaled) time; resumes on the first frame at or after the
//                            deadline, never in the frame of the yield;
//   WaitSecondsRealtime(s) — the same in unscaled time;
//   WaitUntil(pred)        — tests pred at once, and when false once per frame after Update;
//   co_await OtherRoutine  — runs the child to its end, then continues.
// A routine whose component is destroyed, or whose object is deactivated, is dropped: its frame is
// destroyed without resuming. Lambdas that are coroutines must not capture: pass values as
// parameters so they live in the coroutine frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/coroutine.hpp"
#include "engine/core/handle.hpp"

namespace ls {

class Component;
class Engine;

using RoutineId = uint64_t;

namespace detail {
struct RoutineTask;
struct WaitState {
  enum Kind { None, Frame, GameTime, RealTime, Until } kind = None;
  double deadline = 0.0;
  uint64_t yieldFrame = 0;
  std::function<bool()> until;
};
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineTask* task = nullptr;
    coro::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle_t = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle_t h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle_t h_;
};

// Awaitables. Each records what the task waits for; the scheduler tests it once per frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitSeconds {
  float seconds = 0.0f;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitSecondsRealtime {
  float seconds = 0.0f;
  explicit WaitSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};

// Owns every running routine. Resumed once per frame by the Engine after Update.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine to its first wait; returns 0 when it finished synchronously.
  RoutineId Start(Handle<Component> owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(Handle<Component> owner);
  // Stops the routines of every component of this object (deactivation, destroy).
  void StopAllOfObject(ObjectId gameObject);
  void Tick();
  size_t Count() const { return tasks_.size(); }
  bool IsRunning(RoutineId id) const;

  Engine& engine() const { return engine_; }

 private:
  bool Ready(const detail::RoutineTask& t) const;
  void Resume(detail::RoutineTask& t);
  void Sweep();
  Engine& engine_;
  std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
  RoutineId nextId_ = 1;
  bool ticking_ = false;
};

namespace detail {
struct RoutineTask {
  RoutineId id = 0;
  Handle<Component> owner;
  ObjectId ownerObject;
  Routine root;
  coro::coroutine_handle<> current;  // innermost suspended coroutine of this task
  WaitState wait;
  RoutineScheduler* scheduler = nullptr;
  bool finished = false;
  bool stopped = false;
  bool running = false;
};
}  // namespace detail

}  // namespace ls
