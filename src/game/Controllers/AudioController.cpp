/*
 * Start walks once from the bridge to the vibrator service and keeps the handle; the vibration
 * methods test that handle, so they do nothing until Start has found it. One-shot and stretched
 * effects share sfxSource, where a new clip replaces the running one, while loopSources is filled
 * lazily, one entry per looped clip. The effect and vibration switches are read only when
 * something starts, so stopping works whatever they say.
 */
#include "game/Controllers/AudioController.hpp"

#include "engine/audio/audio_tweens.hpp"
#include "services/android/vibrator.hpp"

namespace ls::game {

namespace {
std::string ClipName(const AudioClipPtr& c) { return c ? c->name() : std::string("none"); }
}  // namespace

android::AndroidBridge* AudioController::Bridge() const {
  return engine().GetSystem<android::AndroidBridge>();
}

void AudioController::Start() {
  android::AndroidBridge* b = Bridge();
  if (b == nullptr) return;  // not a phone: no vibrator
  playerClass = android::kPlayerClass;
  const android::JValue activity = b->GetStatic(playerClass, "currentActivity");
  // The bridge returns a variant. Anything but an object leaves the field empty, and the next line
  // then ends the setup.
  if (auto* a = std::get_if<android::JObject>(&activity)) currentActivity = *a;
  if (!currentActivity) return;
  android::JValue v = b->Call(currentActivity, "getSystemService", {std::string("vibrator")});
  if (auto* s = std::get_if<android::JObject>(&v)) vibrationService = *s;
}

void AudioController::PlayMusic(int /*index*/, bool loop) {
  if (!musicSource.IsAlive()) {
    engine().log().Warning("AudioController: no music source is set; the music stays silent");
    return;
  }
  // isMusicOn is not read here: that switch acts through the volume that ToggleMusic fades, not by
  // refusing to play.
  musicSource->set_clip(musicClips);
  musicSource->set_loop(loop);
  musicSource->Play();
  engine().trace().Event("music", {{"op", "play"}, {"clip", ClipName(musicClips)}, {"loop", loop}});
}

void AudioController::StopMusic() {
  if (!musicSource.IsAlive()) return;
  musicSource->Stop();
  engine().trace().Event("music", {{"op", "stop"}, {"clip", ClipName(musicClips)}});
}

void AudioController::PlaySFX(const AudioClipPtr& clip, VFXPlayMode mode) {
  if (!isSFXOn || !clip) return;
  if (mode == VFXPlayMode::Loop) {
    // operator[] adds an empty handle for a new clip. An empty handle is not alive, so one branch
    // serves both the first use and a source destroyed since, and writing through the reference
    // stores the new source in the map.
    Handle<AudioSource>& src = loopSources[clip];
    if (!src.IsAlive()) {
      AudioSource& s = gameObject().AddComponent<AudioSource>();
      s.set_loop(true);
      s.set_clip(clip);
      s.playOnAwake = false;
      src = Handle<AudioSource>(s);
    }
    // A loop that is already running carries on instead of starting again, so callers may ask for
    // it repeatedly.
    if (src->isPlaying()) return;
    src->Play();
    engine().trace().Event("sfx", {{"clip", clip->name()}, {"mode", "loop"}, {"pitch", src->pitch()}});
    return;
  }
  if (mode != VFXPlayMode::OneShot || !sfxSource.IsAlive()) return;
  sfxSource->Stop();
  sfxSource->set_clip(clip);
  sfxSource->Play();
  engine().trace().Event("sfx",
                         {{"clip", clip->name()}, {"mode", "one_shot"}, {"pitch", sfxSource->pitch()}});
}

void AudioController::PlaySFXStretch(const AudioClipPtr& clip, float desiredDuration) {
  if (!isSFXOn || !clip || !sfxSource.IsAlive()) return;
  sfxSource->set_clip(clip);
  // A zero or negative duration asks for the fastest play the engine allows.
  const float pitch = desiredDuration > 0.0f ? clip->length() / desiredDuration : AudioSource::kMaxPitch;
  // The pitch is the clip's length over the wanted time: a 2 s clip asked to last 4 s plays at
  // 0.5.
  sfxSource->set_pitch(pitch);
  sfxSource->Play();
  engine().trace().Event("sfx", {{"clip", clip->name()}, {"mode", "stretch"}, {"pitch", sfxSource->pitch()}});
  // The wait is worked out from the pitch the source reports, not the one asked for, so it stays
  // right if the source limits the value. At 0.5 a 2 s clip waits 4 s; a pitch of 0 waits 0 s
  // instead of dividing by zero.
  const float readBack = sfxSource->pitch();
  StartRoutine(ResetPitchAfter(readBack != 0.0f ? clip->length() / readBack : 0.0f));
}

Routine AudioController::ResetPitchAfter(float seconds) {
  co_await WaitSeconds(seconds);
  // The source may have been destroyed during the wait, so the handle is tested again.
  if (sfxSource.IsAlive()) sfxSource->set_pitch(1.0f);
}

void AudioController::StopSFX(const AudioClipPtr& clip) {
  // A null clip or one never looped gives end(), which skips the stop but still reaches the
  // vibration cancel below.
  auto it = clip ? loopSources.find(clip) : loopSources.end();
  if (it != loopSources.end() && it->second.IsAlive() && it->second->isPlaying()) {
    it->second->Stop();
    engine().trace().Event("sfx_stop", {{"clip", clip->name()}});
  }
  StopContinuousVibration();
}

void AudioController::ToggleMusic() {
  const bool old = isMusicOn;
  isMusicOn = !old;
  // The old switch value picks the target: it was on, so fade to 0; it was off, so fade to 1.
  if (musicSource.IsAlive()) Tweens::DOFade(*musicSource, old ? 0.0f : 1.0f, 0.5f);
  engine().trace().Event("music", {{"op", old ? "fade_out" : "fade_in"}, {"clip", ClipName(musicClips)}});
}

void AudioController::ToggleSFX() {
  const bool old = isSFXOn;
  isSFXOn = !old;
  const float to = old ? 0.0f : 1.0f;
  if (sfxSource.IsAlive()) Tweens::DOFade(*sfxSource, to, 0.5f);
  for (auto& [clip, src] : loopSources)
    if (src.IsAlive()) Tweens::DOFade(*src, to, 0.5f);
}

void AudioController::VibrateOnce(int64_t milliseconds) {
  if (!isVibrationOn || !vibrationService) return;
  android::AndroidBridge* b = Bridge();
  // The Java method takes a long and an int, which is why the two arguments have different widths.
  android::JValue effect =
      b->CallStatic(android::kVibrationEffectClass, "createOneShot", {milliseconds, int32_t{kAmplitude}});
  b->Call(vibrationService, "vibrate", {effect});
}

void AudioController::StartContinuousVibration(const std::vector<int64_t>& pattern, int repeat) {
  if (!isVibrationOn || !vibrationService) return;
  std::vector<int32_t> amplitudes(pattern.size());
  // Android reads the pattern as off, on, off, on, so odd entries get the strength: {0, 80, 40,
  // 80} ms gives {0, 80, 0, 80}. Both lists must have the same length.
  for (size_t i = 0; i < pattern.size(); ++i) amplitudes[i] = i % 2 == 1 ? kAmplitude : 0;
  android::AndroidBridge* b = Bridge();
  // `repeat` is the pattern index to loop from: 0, as VibrateLoop passes, runs the whole pattern
  // until cancel, and -1 plays it once.
  android::JValue effect =
      b->CallStatic(android::kVibrationEffectClass, "createWaveform", {pattern, amplitudes, int32_t{repeat}});
  b->Call(vibrationService, "vibrate", {effect});
}

void AudioController::StopContinuousVibration() {
  if (vibrationService) Bridge()->Call(vibrationService, "cancel");
}

}  // namespace ls::game
