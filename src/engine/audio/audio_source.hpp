// AudioSource: plays clips from one scene object through the engine's AudioSystem.
//  - Play() starts the source's own clip from its beginning (from its end at a negative pitch),
//    cutting off what the clip was playing; PlayOneShot(clip, volumeScale) adds a voice on top and
//    cancels nothing. Stop() ends both (with a 5 ms fade, so it never clicks).
//  - pitch scales playback speed and is clamped to [-3, 3]; reading it back gives the clamped
//    value. A negative pitch plays backwards. volume is clamped to [0, 1]. Pitch, volume and mute
//    apply to every voice of the source, one-shots included, and take effect while playing.
//  - isPlaying is true from Play until the clip ends (never, while looping) or Stop, and while any
//    one-shot sounds; it is false while paused. time is the main clip's position in seconds.
//  - playOnAwake plays the clip on the first frame (Start), and again whenever the source is
//    re-enabled; disabling the source or its object stops it, destroying it stops it for good.
// Copies made by Instantiate take the settings, not the playback.
// Without an AudioSystem in the engine the source logs one warning and stays silent.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/component.hpp"

namespace ls {

class AudioSystem;
class TypeRegistry;

class AudioSource : public ComponentT<AudioSource> {
 public:
  static constexpr float kMinPitch = -3.0f;
  static constexpr float kMaxPitch = 3.0f;

  AudioSource() = default;
  AudioSource(const AudioSource& o);

  bool playOnAwake = true;

  const AudioClipPtr& clip() const { return clip_; }
  // A new clip stops the old one (it does not start the new one).
  void set_clip(AudioClipPtr clip);
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  float volume() const;
  void set_volume(float volume);
  float pitch() const;
  void set_pitch(float pitch);
  bool mute() const { return mute_; }
  void set_mute(bool mute);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

  bool isPlaying() const;
  float time() const;
  void set_time(float seconds);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend void RegisterAudioTypes(TypeRegistry& types);
  AudioSystem* System() const;
  // The source's id in the system, created on first use; 0 without a system.
  uint32_t Ensure();
  SourceParams Params() const;
  void SendParams();

  // Settings (copied, and what scene files set).
  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;

  // Playback (never copied).
  uint32_t source_ = 0;
  uint32_t main_ = 0;
  std::vector<uint32_t> shots_;
  bool paused_ = false;
  bool started_ = false;
  mutable bool warned_ = false;
};

}  // namespace ls
