#include "engine/audio/audio_clip.hpp"

#include <cassert>

namespace ls {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), data_(std::move(samples)) {
  assert((channels_ == 1 || channels_ == 2) && "AudioClip: channels must be 1 or 2");
  assert(data_.size() % static_cast<size_t>(channels_) == 0 && "AudioClip: partial frame");
  frames_ = data_.size() / static_cast<size_t>(channels_);
}

}  // namespace ls
