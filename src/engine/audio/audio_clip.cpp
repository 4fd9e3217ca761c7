/*
 * Samples given up front go straight to Fill, while a job's samples are taken by ResolveSlow when
 * first needed. resolved_ is set last, with release order, so a thread that sees it true through
 * an acquire load also sees what Fill wrote.
 */
#include "engine/audio/audio_clip.hpp"

#include <cassert>

#include "engine/audio/clip_job.hpp"

namespace ls {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples) : name_(std::move(name)) {
  Fill(channels, std::move(samples));
  resolved_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, std::shared_ptr<ClipJob> job)
    : name_(std::move(name)), job_(std::move(job)) {
  if (job_ == nullptr) resolved_.store(true, std::memory_order_release);
}

void AudioClip::Fill(int channels, std::vector<float> samples) const {
  assert((channels == 1 || channels == 2) && "AudioClip: channels must be 1 or 2");
  assert(samples.size() % static_cast<size_t>(channels) == 0 && "AudioClip: partial frame");
  channels_ = channels;
  data_ = std::move(samples);
  frames_ = data_.size() / static_cast<size_t>(channels_);
}

void AudioClip::ResolveSlow() const {
  std::lock_guard lock(mutex_);
  // A thread that waited for the mutex may find the clip filled and job_ already reset, so it must
  // leave before Take.
  if (resolved_.load(std::memory_order_relaxed)) return;
  ClipBody body = job_->Take();
  if (body.channels != 1 && body.channels != 2) body = ClipBody{};  // a failed job: silent
  Fill(body.channels, std::move(body.samples));
  job_.reset();
  resolved_.store(true, std::memory_order_release);
}

}  // namespace ls
