// AudioDevice: the SDL audio output. It opens the default playback device as 48 kHz stereo float
// (SDL converts if the hardware wants something else) and calls `render` from SDL's audio thread
// for every buffer the device needs. The callback must only touch audio-thread state.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace ls {

class AudioDevice {
 public:
  using RenderFn = std::function<void(float* stereo, size_t frames)>;
  AudioDevice() = default;
  ~AudioDevice() { Close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False (with the reason in `error`) when SDL has no audio driver or no device opens.
  bool Open(RenderFn render, std::string& error);
  void Close();
  bool open() const { return device_ != 0; }
  // Stops and resumes the callback (the app going to the background).
  void SetPaused(bool paused);

 private:
  static void Callback(void* self, unsigned char* stream, int len);
  RenderFn render_;
  unsigned device_ = 0;
  bool initedSubsystem_ = false;
};

}  // namespace ls
