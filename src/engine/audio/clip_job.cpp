#include "engine/audio/clip_job.hpp"

#if defined(__linux__)
#include <pthread.h>
#endif

namespace ls {

void ClipJob::Run(std::unique_lock<std::mutex>& lock) {
  state_ = State::Running;
  std::function<ClipBody()> make = std::move(make_);
  lock.unlock();
  ClipBody body = make ? make() : ClipBody{};
  lock.lock();
  body_ = std::move(body);
  state_ = State::Done;
  cv_.notify_all();
}

ClipBody ClipJob::Take() {
  std::unique_lock lock(mutex_);
  if (state_ == State::Queued) Run(lock);
  cv_.wait(lock, [this] { return state_ == State::Done; });
  ClipBody out;
  out.channels = body_.channels;
  out.samples = std::move(body_.samples);
  out.note = body_.note;
  out.fromCache = body_.fromCache;
  return out;
}

bool ClipJob::RunIfQueued() {
  std::unique_lock lock(mutex_);
  if (state_ != State::Queued) return false;
  Run(lock);
  return true;
}

bool ClipJob::done() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Done;
}

std::string ClipJob::note() const {
  std::lock_guard lock(mutex_);
  return body_.note;
}

bool ClipJob::fromCache() const {
  std::lock_guard lock(mutex_);
  return body_.fromCache;
}

ClipWorker::~ClipWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ClipWorker::Queue(std::shared_ptr<ClipJob> job) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  cv_.notify_one();
}

void ClipWorker::Loop() {
#if defined(__linux__)
  pthread_setname_np(pthread_self(), "ls-clips");  // for profilers and debuggers
#endif
  for (;;) {
    std::shared_ptr<ClipJob> job;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job->RunIfQueued();
  }
}

}  // namespace ls
