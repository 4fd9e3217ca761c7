// Mixer: the audio-thread half of the audio system. It holds the playing voices and renders them
// into 48 kHz stereo float frames. It is driven only through commands (AudioCommand) and never
// sees a component: the game thread describes what it wants, the mixer does it at the start of the
// next block. Each voice resamples its clip by linear interpolation at the pitch of its source (a
// negative pitch plays backwards); the sum is scaled by the master volume and passed through a soft
// limiter, so the output never reaches ±1.
// Single-threaded by design: whoever owns it (the device callback or the offline backend) is the
// only caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace ls {

struct SourceParams {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool mute = false;
  bool paused = false;
};

struct AudioCommand {
  enum class Kind { SetSource, RemoveSource, Play, StopVoice, StopSource, SetLoop, Seek, SetMaster };
  Kind kind = Kind::SetSource;
  uint32_t source = 0;
  uint32_t voice = 0;
  SourceParams params;
  // Raw on purpose: the game thread keeps the clip alive until the voice is reported ended, so the
  // audio thread never drops the last reference (and never frees memory).
  const AudioClip* clip = nullptr;
  bool loop = false;
  double position = 0.0;  // frames; Play starts here, Seek moves here
  float gain = 1.0f;      // Play: the one-shot's volume scale; SetMaster: the master volume
};

struct VoiceProgress {
  uint32_t voice = 0;
  double frames = 0.0;
};

class Mixer {
 public:
  static constexpr int kChannels = 2;
  // Stop fades out over this many frames instead of cutting, which would click.
  static constexpr int kStopFadeFrames = 240;

  Mixer();
  void Apply(const AudioCommand& cmd);
  // Adds nothing to `out`: it overwrites frames * 2 interleaved samples.
  void Render(float* out, size_t frames);

  // Voices that ended (finished, stopped or removed) since the last call; cleared by the call.
  void TakeEnded(std::vector<uint32_t>& into);
  // Where every voice is now, in clip frames.
  void Positions(std::vector<VoiceProgress>& into) const;
  size_t voiceCount() const { return voices_.size(); }
  float masterVolume() const { return master_; }

  // The output curve: linear up to 0.8, then a tanh knee that approaches 1 but never reaches it.
  static float Limit(float x);

 private:
  struct Source {
    uint32_t id = 0;
    SourceParams params;
    bool removed = false;  // goes once its voices have faded out
  };
  struct Voice {
    uint32_t id = 0;
    uint32_t source = 0;
    const AudioClip* clip = nullptr;
    double pos = 0.0;
    bool loop = false;
    float scale = 1.0f;
    float gain = 0.0f;  // smoothed toward the target so volume tweens do not zipper
    int fadeLeft = -1;  // >= 0 while stopping
  };

  Source* FindSource(uint32_t id);
  Voice* FindVoice(uint32_t id);
  void EndVoice(size_t index);
  // False when the voice has finished.
  bool RenderVoice(Voice& v, const SourceParams& p, float* out, size_t frames);

  std::vector<Source> sources_;
  std::vector<Voice> voices_;
  std::vector<uint32_t> ended_;
  float master_ = 1.0f;
};

}  // namespace ls
