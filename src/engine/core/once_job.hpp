// OnceJob<T>: a value made exactly once by whichever thread comes first: a JobThread that picks it
// off its queue, or a thread that needs the value now (Take). The other waits for it. The job's
// function must own everything it reads (by value or shared pointer), since it may run after
// whoever queued it is gone.
// JobThread: one background thread that runs queued work in order. Its destructor lets the work
// in hand finish and drops the rest (a job dropped so is run by whoever takes its value).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace ls {

template <class T>
class OnceJob {
 public:
  explicit OnceJob(std::function<T()> make) : make_(std::move(make)) {}
  OnceJob(const OnceJob&) = delete;
  OnceJob& operator=(const OnceJob&) = delete;

  // Runs the job on this thread unless another already has, and waits for it then. The value
  // moves out, so only the first Take gets it.
  T Take() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Queued) Run(lock);
    cv_.wait(lock, [this] { return state_ == State::Done; });
    return std::move(value_);
  }
  // Runs the job if nobody has started it; false when someone has.
  bool RunIfQueued() {
    std::unique_lock lock(mutex_);
    if (state_ != State::Queued) return false;
    Run(lock);
    return true;
  }
  bool done() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
  }

 private:
  enum class State { Queued, Running, Done };
  void Run(std::unique_lock<std::mutex>& lock) {
    state_ = State::Running;
    std::function<T()> make = std::move(make_);
    lock.unlock();
    T value = make ? make() : T{};
    lock.lock();
    value_ = std::move(value);
    state_ = State::Done;
    cv_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable cv_;
  State state_ = State::Queued;
  std::function<T()> make_;
  T value_{};
};

class JobThread {
 public:
  // `name` (at most 15 characters) names the thread for profilers and debuggers.
  explicit JobThread(std::string name = "ls-jobs") : name_(std::move(name)) {}
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

  // Queues work; the thread starts with the first.
  void Queue(std::function<void()> work);
  template <class T>
  void Queue(std::shared_ptr<OnceJob<T>> job) {
    Queue([job = std::move(job)] { job->RunIfQueued(); });
  }

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> queue_;
  bool stop_ = false;
  std::string name_;
  std::thread thread_;
};

}  // namespace ls
