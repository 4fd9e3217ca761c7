/*
 * Keeps one object's playback settings and turns calls on it into requests to the AudioSystem,
 * which knows the source only by an id. Ensure obtains that id on the first play; from then on
 * volume, pitch, mute and pause changes go out through SendParams. main_ is the voice of the
 * source's own clip, replaced by Play, and shots_ lists the one-shots layered over it. Start,
 * OnEnable, OnDisable and OnDestroy tie playback to the component's life.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"

namespace ls {

// The playback fields keep their defaults, so the copy gets an id of its own on its first play and
// waits for its own Start.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentT<AudioSource>(o),
      playOnAwake(o.playOnAwake),
      clip_(o.clip_),
      loop_(o.loop_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      mute_(o.mute_) {}

AudioSystem* AudioSource::System() const {
  if (!HasEngine()) return nullptr;
  AudioSystem* sys = engine().GetSystem<AudioSystem>();
  if (sys == nullptr && !warned_) {
    warned_ = true;
    engine().log().Warning("Audio: no AudioSystem in the engine; '" + gameObject().name + "' stays silent");
  }
  return sys;
}

uint32_t AudioSource::Ensure() {
  AudioSystem* sys = System();
  if (sys == nullptr) return 0;
  if (source_ == 0) source_ = sys->NewSource(Params());
  return source_;
}

SourceParams AudioSource::Params() const { return {volume(), pitch(), mute_, paused_}; }

void AudioSource::SendParams() {
  // Before the first play there is no id to send to. Nothing is lost, as Ensure passes the current
  // Params when it makes one.
  if (source_ == 0) return;
  if (AudioSystem* sys = System()) sys->SetSource(source_, Params());
}

void AudioSource::set_clip(AudioClipPtr clip) {
  if (clip == clip_) return;
  if (main_ != 0)
    if (AudioSystem* sys = System()) sys->StopVoice(main_);
  main_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::set_loop(bool loop) {
  loop_ = loop;
  if (main_ != 0 && source_ != 0)
    if (AudioSystem* sys = System()) sys->SetLoop(main_, loop);
}

// Scene files write the fields directly, so the clamps apply on the way out as well.
float AudioSource::volume() const { return std::isfinite(volume_) ? std::clamp(volume_, 0.0f, 1.0f) : 1.0f; }
// The raw value is stored, then read back through the getter, so both share one clamp: 1.5 becomes
// 1, and so does NaN.
void AudioSource::set_volume(float volume) {
  volume_ = volume;
  volume_ = this->volume();
  SendParams();
}

float AudioSource::pitch() const {
  return std::isfinite(pitch_) ? std::clamp(pitch_, kMinPitch, kMaxPitch) : 1.0f;
}
void AudioSource::set_pitch(float pitch) {
  pitch_ = pitch;
  pitch_ = this->pitch();
  SendParams();
}

void AudioSource::set_mute(bool mute) {
  mute_ = mute;
  SendParams();
}

void AudioSource::Play() {
  if (clip_ == nullptr) return;
  if (!isActiveAndEnabled()) {
    engine().log().Warning("Audio: cannot play '" + clip_->name() + "' on '" + gameObject().name +
                           "': the source is disabled");
    return;
  }
  if (Ensure() == 0) return;
  AudioSystem& sys = *System();
  if (main_ != 0) sys.StopVoice(main_);
  // An earlier Pause would still hold in the source's parameters, so the flag is cleared and sent
  // before the new voice is queued.
  paused_ = false;
  SendParams();
  // Backwards playback starts at the last frame.
  const double start = pitch() < 0.0f ? static_cast<double>(clip_->samples() - 1) : 0.0;
  main_ = sys.PlayVoice(source_, clip_, loop_, start, 1.0f);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (clip == nullptr) {
    if (HasEngine())
      engine().log().Warning("Audio: PlayOneShot on '" + gameObject().name + "' without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    engine().log().Warning("Audio: cannot play '" + clip->name() + "' on '" + gameObject().name +
                           "': the source is disabled");
    return;
  }
  if (Ensure() == 0) return;
  AudioSystem& sys = *System();
  std::erase_if(shots_, [&](uint32_t v) { return !sys.VoiceAlive(v); });
  const double start = pitch() < 0.0f ? static_cast<double>(clip->samples() - 1) : 0.0;
  // Negative scales become 0 and non-finite ones 1, but there is no upper limit: 2 asks for double
  // gain.
  const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
  if (uint32_t v = sys.PlayVoice(source_, clip, false, start, scale)) shots_.push_back(v);
}

// The source keeps its id for the next Play. Parameters are sent again so that a pause does not
// outlast the stop.
void AudioSource::Stop() {
  paused_ = false;
  main_ = 0;
  shots_.clear();
  if (source_ == 0) return;
  if (AudioSystem* sys = System()) {
    sys->StopSource(source_);
    SendParams();
  }
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  SendParams();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  SendParams();
}

bool AudioSource::isPlaying() const {
  if (paused_ || source_ == 0) return false;
  // Asks for the system directly rather than through System, so a mere query logs no warning.
  const AudioSystem* sys = HasEngine() ? engine().GetSystem<AudioSystem>() : nullptr;
  return sys != nullptr && sys->SourceHasVoices(source_);
}

float AudioSource::time() const {
  if (main_ == 0 || clip_ == nullptr) return 0.0f;
  const AudioSystem* sys = engine().GetSystem<AudioSystem>();
  if (sys == nullptr || !sys->VoiceAlive(main_)) return 0.0f;
  return static_cast<float>(sys->VoicePosition(main_) / AudioClip::kFrequency);
}

void AudioSource::set_time(float seconds) {
  if (main_ == 0 || clip_ == nullptr || !std::isfinite(seconds)) return;
  AudioSystem* sys = System();
  if (sys == nullptr) return;
  // A nonzero main_ means PlayVoice accepted the clip, so it has at least one frame and the
  // subtraction cannot wrap. In a clip of 48000 frames, a request for 2 s is frame 96000 and ends
  // up at 47999.
  const double frames = std::clamp(static_cast<double>(seconds) * AudioClip::kFrequency, 0.0,
                                   static_cast<double>(clip_->samples() - 1));
  sys->Seek(main_, frames);
}

void AudioSource::Start() {
  started_ = true;
  // Play may have been called before Start; checking isPlaying keeps that sound from being
  // restarted.
  if (playOnAwake && !isPlaying()) Play();
}

void AudioSource::OnEnable() {
  // The first play waits for Start, so a scene file can set the clip after the source is made.
  if (started_ && playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (source_ == 0) return;
  if (AudioSystem* sys = engine().GetSystem<AudioSystem>()) sys->RemoveSource(source_);
  source_ = 0;
  main_ = 0;
  shots_.clear();
}

}  // namespace ls
