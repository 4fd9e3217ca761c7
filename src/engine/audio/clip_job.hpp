// ClipJob: the making of one clip's samples (from the disk cache or the synthesizer), run exactly
// once by whichever thread comes first: a ClipWorker picking it off its queue, or the game thread
// that needs the clip now (AudioClip's first use). The other waits for it. The job's function must
// own everything it reads (names and folders by value), since it may run after the system that
// queued it is gone.
// ClipWorker: one background thread (a JobThread) that runs queued jobs in order. Its destructor
// lets the job in hand finish and leaves the rest to be run on first use. In the browser, which has no
// threads, the game thread works the queue off itself: RunOne (called once a frame) makes the next queued
// clip (clip_worker_web.cpp); on the desktop RunOne does nothing.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/once_job.hpp"

namespace ls {

struct ClipBody {
  int channels = 1;
  std::vector<float> samples;
  // What happened, for the log (read once the job is done): "" or e.g. a cache file found corrupt.
  std::string note;
  bool fromCache = false;
};

class ClipJob {
 public:
  explicit ClipJob(std::function<ClipBody()> make) : make_(std::move(make)) {}
  ClipJob(const ClipJob&) = delete;
  ClipJob& operator=(const ClipJob&) = delete;

  // Runs the job on this thread unless another already has; waits for it then. The samples move
  // out (so only the first Take gets them); the note and fromCache stay readable.
  ClipBody Take();
  // Runs the job if nobody has started it; false when someone has.
  bool RunIfQueued();
  bool done() const;
  std::string note() const;
  bool fromCache() const;

 private:
  enum class State { Queued, Running, Done };
  void Run(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable cv_;
  State state_ = State::Queued;
  std::function<ClipBody()> make_;
  ClipBody body_;
};

class ClipWorker {
 public:
  ClipWorker() = default;
  ClipWorker(const ClipWorker&) = delete;
  ClipWorker& operator=(const ClipWorker&) = delete;

  // Queues a job; the thread starts with the first one.
  void Queue(std::shared_ptr<ClipJob> job);
  // Without a thread (the browser): runs the next queued job that nobody has started.
  void RunOne();

 private:
  std::deque<std::shared_ptr<ClipJob>> queue_;  // the browser's, worked off by RunOne
  JobThread thread_{"ls-clips"};                // the desktop's; starts with its first job
};

}  // namespace ls
