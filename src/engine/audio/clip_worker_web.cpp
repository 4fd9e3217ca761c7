// The browser's ClipWorker: the page has no threads (a plain static host cannot send the headers
// that shared memory needs), so the queue is worked off on the game thread, one clip a frame
// (RunOne), and a clip needed before its turn is made at its first use as everywhere.
#include "engine/audio/clip_job.hpp"

namespace ls {

void ClipWorker::Queue(std::shared_ptr<ClipJob> job) { queue_.push_back(std::move(job)); }

void ClipWorker::RunOne() {
  while (!queue_.empty()) {
    std::shared_ptr<ClipJob> job = std::move(queue_.front());
    queue_.pop_front();
    if (job->RunIfQueued()) return;  // one made; those already made at first use cost nothing
  }
}

}  // namespace ls
