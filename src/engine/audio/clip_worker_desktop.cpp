// The desktop's ClipWorker: its jobs run on one background thread (clip_job.hpp).
#include "engine/audio/clip_job.hpp"

namespace ls {

void ClipWorker::Queue(std::shared_ptr<ClipJob> job) {
  thread_.Queue([job = std::move(job)] { job->RunIfQueued(); });
}

// The thread does the work.
void ClipWorker::RunOne() {}

}  // namespace ls
