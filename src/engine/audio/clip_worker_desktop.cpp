// The desktop's ClipWorker: one background thread (clip_job.hpp).
#include "engine/audio/clip_job.hpp"

#if defined(__linux__)
#include <pthread.h>
#endif

namespace ls {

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

// The thread does the work.
void ClipWorker::RunOne() {}

}  // namespace ls
