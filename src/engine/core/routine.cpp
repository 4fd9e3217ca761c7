/*
 * Runs each started coroutine as a task that Tick resumes at most once per call. Start runs the
 * body to its first wait; there the awaitable records the suspended coroutine and its condition in
 * the task, and Tick resumes the task when Ready finds the condition met. An awaited child shares
 * its parent's task, and control passes straight between the two. Finished or stopped tasks are
 * only flagged at first, and Sweep frees them later.
 */
#include "engine/core/routine.hpp"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace ls {

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  // A child that ends resumes its parent at once, without waiting for a tick. The root has no
  // continuation, so it marks the task finished, and the no-op handle returns control to Resume.
  if (p.continuation) {
    if (p.task != nullptr) p.task->current = p.continuation;
    return p.continuation;
  }
  if (p.task != nullptr) p.task->finished = true;
  return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // Game logic does not throw; an exception escaping a routine is a programming error.
  std::terminate();
}

coro::coroutine_handle<> Routine::await_suspend(coro::coroutine_handle<promise_type> parent) noexcept {
  auto& child = h_.promise();
  // The child was created without a task and takes its parent's here, before it runs, because its
  // own waits reach the scheduler through it. Nested children get it the same way, level by level.
  child.task = parent.promise().task;
  child.continuation = parent;
  if (child.task != nullptr) {
    child.task->current = h_;
    child.task->wait = {};
  }
  return h_;  // run the child now, up to its first wait
}

namespace {
detail::WaitState& WaitOf(coro::coroutine_handle<Routine::promise_type> h) {
  assert(h.promise().task != nullptr && "Routine: awaited outside a started routine");
  return h.promise().task->wait;
}
Engine& EngineOf(coro::coroutine_handle<Routine::promise_type> h) {
  return h.promise().task->scheduler->engine();
}
void MarkCurrent(coro::coroutine_handle<Routine::promise_type> h) { h.promise().task->current = h; }
}  // namespace

void NextFrame::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept {
  MarkCurrent(h);
  auto& w = WaitOf(h);
  w = {};
  w.kind = detail::WaitState::Frame;
  w.yieldFrame = EngineOf(h).time().frameCount();
}

void WaitSeconds::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept {
  MarkCurrent(h);
  auto& w = WaitOf(h);
  const Time& time = EngineOf(h).time();
  w = {};
  w.kind = detail::WaitState::GameTime;
  // Summed in double, so a short wait is not lost to rounding when the game time has grown large.
  w.deadline = time.timeAsDouble() + static_cast<double>(seconds);
  w.yieldFrame = time.frameCount();
}

void WaitSecondsRealtime::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept {
  MarkCurrent(h);
  auto& w = WaitOf(h);
  const Time& time = EngineOf(h).time();
  w = {};
  w.kind = detail::WaitState::RealTime;
  w.deadline = time.unscaledTimeAsDouble() + static_cast<double>(seconds);
  w.yieldFrame = time.frameCount();
}

void WaitUntil::await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept {
  MarkCurrent(h);
  auto& w = WaitOf(h);
  w = {};
  w.kind = detail::WaitState::Until;
  w.until = std::move(predicate);
  w.yieldFrame = EngineOf(h).time().frameCount();
}

RoutineScheduler::~RoutineScheduler() = default;

RoutineId RoutineScheduler::Start(Handle<Component> owner, Routine routine) {
  // The routine is held by value, so on each refusal here its coroutine is destroyed without
  // having run.
  if (!routine.valid() || routine.done()) return 0;
  Component* c = owner.Get();
  if (c == nullptr || !c->gameObject().activeInHierarchy()) return 0;  // as the engine: refused
  auto task = std::make_unique<detail::RoutineTask>();
  task->id = nextId_++;
  task->owner = owner;
  task->ownerObject = c->gameObject().id();
  task->scheduler = this;
  task->root = std::move(routine);
  task->root.h_.promise().task = task.get();
  task->current = task->root.h_;
  detail::RoutineTask& ref = *task;
  tasks_.push_back(std::move(task));
  Resume(ref);
  const RoutineId id = ref.id;
  if (ref.finished || ref.stopped) {
    // During a tick the sweep is left to Tick, since removing tasks now would shift the indices
    // its loop is using.
    if (!ticking_) Sweep();  // may free `ref`
    return 0;
  }
  return id;
}

void RoutineScheduler::Resume(detail::RoutineTask& t) {
  t.running = true;
  t.wait = {};
  t.current.resume();
  t.running = false;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (auto& t : tasks_)
    if (t->id == id) return !t->finished && !t->stopped;
  return false;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& t : tasks_)
    if (t->id == id) t->stopped = true;
  if (!ticking_) Sweep();
}

void RoutineScheduler::StopAll(Handle<Component> owner) {
  for (auto& t : tasks_)
    if (t->owner == owner) t->stopped = true;
  if (!ticking_) Sweep();
}

void RoutineScheduler::StopAllOfObject(ObjectId gameObject) {
  for (auto& t : tasks_)
    if (t->ownerObject == gameObject) t->stopped = true;
  if (!ticking_) Sweep();
}

bool RoutineScheduler::Ready(const detail::RoutineTask& t) const {
  const Time& time = engine_.time();
  const auto& w = t.wait;
  // A wait begun in frame 10 cannot end before frame 11, even WaitSeconds(0), and an Until
  // predicate is not called again in the frame of the yield.
  if (time.frameCount() <= w.yieldFrame && w.kind != detail::WaitState::None) return false;
  switch (w.kind) {
    case detail::WaitState::None:
    case detail::WaitState::Frame:
      return true;
    case detail::WaitState::GameTime:
      // The small slack keeps rounding in the summed times from delaying the resume by a whole
      // frame.
      return time.timeAsDouble() >= w.deadline - 1e-9;
    case detail::WaitState::RealTime:
      return time.unscaledTimeAsDouble() >= w.deadline - 1e-9;
    case detail::WaitState::Until:
      return w.until();
  }
  return true;
}

void RoutineScheduler::Tick() {
  ticking_ = true;
  // Routines started during this tick wait for the next one: iterate what existed at the start.
  const size_t n = tasks_.size();
  // Routines may start others while this runs. The list can then grow but not shrink, so indices
  // below n stay valid, and t survives a reallocation because the list holds pointers to the
  // tasks.
  for (size_t i = 0; i < n; ++i) {
    detail::RoutineTask& t = *tasks_[i];
    if (t.finished || t.stopped) continue;
    Component* c = t.owner.Get();
    // Tested before each resume, so the body does not continue on a dead owner. An inactive object
    // ends the routine rather than pausing it: activating the object again does not bring it back.
    if (c == nullptr || c->IsDestroyPending() || !c->gameObject().activeInHierarchy()) {
      t.stopped = true;
      continue;
    }
    if (Ready(t)) Resume(t);
  }
  ticking_ = false;
  Sweep();
}

void RoutineScheduler::Sweep() {
  // A task is destroyed only while suspended; destroying the root frame destroys its children.
  std::vector<std::unique_ptr<detail::RoutineTask>> dead;
  // A running task is kept even when stopped: a routine that stops itself would otherwise have its
  // frame destroyed while executing in it. The stable partition keeps the remaining tasks in the
  // order they were started.
  auto it = std::stable_partition(tasks_.begin(), tasks_.end(),
                                  [](const auto& t) { return !(t->finished || t->stopped) || t->running; });
  for (auto i = it; i != tasks_.end(); ++i) dead.push_back(std::move(*i));
  tasks_.erase(it, tasks_.end());
  dead.clear();  // frames may own Handles and lambdas; destroy them after the list is consistent
}

}  // namespace ls
