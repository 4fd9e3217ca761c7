// AudioClip: a sound held in memory as float PCM at 48 kHz, mono or stereo (interleaved). A clip
// never changes once made, so the game thread and the audio thread share it through
// AudioClipPtr without locks. Clips come from WAV files (wav.hpp) or the synthesizer
// (synth/synth_library.hpp); both give an empty pointer plus a logged error on bad input.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ls {

class AudioClip {
 public:
  static constexpr int kFrequency = 48000;

  // `samples` are interleaved when channels is 2. Misuse (channels not 1 or 2, a sample count
  // that is not a multiple of channels) asserts.
  AudioClip(std::string name, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return kFrequency; }
  // Sample frames per channel (one frame = one sample of every channel).
  size_t samples() const { return frames_; }
  // Seconds.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(kFrequency); }
  const std::vector<float>& data() const { return data_; }
  // Sample of one channel at a frame; a mono clip answers the same for both channels.
  float At(size_t frame, int channel) const {
    return data_[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channels_ == 2 ? channel : 0)];
  }

 private:
  std::string name_;
  int channels_ = 1;
  std::vector<float> data_;
  size_t frames_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeClip(std::string name, int channels, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples));
}

}  // namespace ls
