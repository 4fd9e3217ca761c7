/*
 * Makes a clip's samples once and passes them between threads. The state goes from Queued through
 * Running to Done under the mutex, and whoever finds it Queued calls Run with the lock held.
 */
#include "engine/audio/clip_job.hpp"

namespace ls {

void ClipJob::Run(std::unique_lock<std::mutex>& lock) {
  state_ = State::Running;
  std::function<ClipBody()> make = std::move(make_);
  // The lock is released for the slow part, so done() and note() do not block. Running, set
  // beforehand, keeps a second thread out.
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

}  // namespace ls
