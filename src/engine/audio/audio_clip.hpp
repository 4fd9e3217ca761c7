// AudioClip: a sound held in memory as float PCM at 48 kHz, mono or stereo (interleaved). A clip
// never changes once its samples are in, so the game thread and the audio thread share it through
// AudioClipPtr without locks. Clips come from WAV files (wav.hpp) or the synthesizer
// (synth/synth_library.hpp); both give an empty pointer plus a logged error on bad input.
// A clip can also be made before its samples exist (a ClipJob, clip_job.hpp, will make them): its
// name is known at once, and the first call that needs the samples (channels, samples, length,
// data) takes them from the job, running it there and then if no worker has started it, or
// waiting for the worker that has. So what a clip holds never depends on which thread made it or
// when. At() does not wait: it is only for clips already resolved (the mixer only sees clips the
// game thread has resolved before handing them over).
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ls {

class ClipJob;

class AudioClip {
 public:
  static constexpr int kFrequency = 48000;

  // `samples` are interleaved when channels is 2. Misuse (channels not 1 or 2, a sample count
  // that is not a multiple of channels) asserts.
  AudioClip(std::string name, int channels, std::vector<float> samples);
  // A clip whose samples `job` makes; an empty result makes an empty (silent, 0-frame) clip.
  AudioClip(std::string name, std::shared_ptr<ClipJob> job);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // True once the samples are in (never waits).
  bool ready() const { return resolved_.load(std::memory_order_acquire); }
  int channels() const {
    Resolve();
    return channels_;
  }
  int frequency() const { return kFrequency; }
  // Sample frames per channel (one frame = one sample of every channel).
  size_t samples() const {
    Resolve();
    return frames_;
  }
  // Seconds.
  float length() const { return static_cast<float>(samples()) / static_cast<float>(kFrequency); }
  const std::vector<float>& data() const {
    Resolve();
    return data_;
  }
  // Sample of one channel at a frame; a mono clip answers the same for both channels.
  float At(size_t frame, int channel) const {
    return data_[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channels_ == 2 ? channel : 0)];
  }

 private:
  void Resolve() const {
    if (!resolved_.load(std::memory_order_acquire)) ResolveSlow();
  }
  void ResolveSlow() const;
  void Fill(int channels, std::vector<float> samples) const;

  std::string name_;
  // Written once, by the first Resolve (under mutex_), before resolved_ is set.
  mutable int channels_ = 1;
  mutable std::vector<float> data_;
  mutable size_t frames_ = 0;
  mutable std::shared_ptr<ClipJob> job_;
  mutable std::mutex mutex_;
  mutable std::atomic<bool> resolved_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeClip(std::string name, int channels, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples));
}

}  // namespace ls
