/*
 * Runs queued work in order on one background thread, which the first Queue starts and the
 * destructor stops and joins.
 */
#include "engine/core/once_job.hpp"

#if defined(__linux__)
#include <pthread.h>
#endif

namespace ls {

JobThread::~JobThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void JobThread::Queue(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  cv_.notify_one();
}

void JobThread::Loop() {
#if defined(__linux__)
  pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
#endif
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs with the mutex released, so the work may queue more work itself and other threads can
    // queue meanwhile.
    work();
  }
}

}  // namespace ls
