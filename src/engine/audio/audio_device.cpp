#include "engine/audio/audio_device.hpp"

#include <SDL.h>

#include "engine/audio/audio_clip.hpp"

namespace ls {

bool AudioDevice::Open(RenderFn render, std::string& error) {
  Close();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("no audio driver: ") + SDL_GetError();
      return false;
    }
    initedSubsystem_ = true;
  }
  render_ = std::move(render);
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = AudioClip::kFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // ~21 ms: short enough for clicks to feel immediate
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = std::string("no audio device: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::Close() {
  if (device_ != 0) {
    // Closing waits for a running callback to return, so render_ is safe to drop afterwards.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  render_ = nullptr;
  if (initedSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedSubsystem_ = false;
  }
}

void AudioDevice::SetPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::Callback(void* self, unsigned char* stream, int len) {
  auto* dev = static_cast<AudioDevice*>(self);
  const size_t frames = static_cast<size_t>(len) / (sizeof(float) * 2);
  // SDL hands us bytes of the format we asked for; the buffer is float-aligned.
  dev->render_(reinterpret_cast<float*>(stream), frames);  // NOLINT
}

}  // namespace ls
