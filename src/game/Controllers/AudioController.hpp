// AudioController: plays the music and the sound effects and drives the phone's vibrator. Three
// switches (music, effects, vibration) start on at every launch and change only by the toggles.
// Music and one-shot effects use the two sources set in the scene; each looped clip gets its own
// source on first use, kept and reused for the rest of the run. A stretched effect plays at the
// pitch that makes it last the asked time and resets the pitch to 1 after that time. Switching
// music or effects off fades the sources to volume 0 over 0.5 s (they keep playing).
// Vibration goes through the Android bridge: the engine's player class -> "currentActivity" ->
// "getSystemService"("vibrator"), effects from "android.os.VibrationEffect" (amplitude 80).
// Without the bridge (not a phone) every vibration call does nothing.
// Trace: `sfx` (clip, mode, pitch), `sfx_stop` (clip), `music` (op, clip).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/Controllers/Singleton.hpp"
#include "services/android/android_bridge.hpp"

namespace ls::game {

enum class VFXPlayMode : int32_t { OneShot = 0, Loop = 1 };

class AudioController : public Singleton<AudioController> {
 public:
  bool isMusicOn = true;
  bool isSFXOn = true;
  bool isVibrationOn = true;
  Handle<AudioSource> musicSource;
  Handle<AudioSource> sfxSource;
  AudioClipPtr musicClips;
  AudioClipPtr ButtonClick, Money, LevelComplete, rampUp, rampDown, carIdle, engineStart, starWin, celebrate,
      particle, trash, trashFall, doorClose, doorOpen, capoClose, capoOpen;
  std::map<AudioClipPtr, Handle<AudioSource>> loopSources;
  android::JObject vibrationService;
  std::string playerClass;  // a Java class is reached by its name on the bridge
  android::JObject currentActivity;

  static constexpr int32_t kAmplitude = 80;

  void Start() override;
  bool WantsUpdate() const override { return false; }

  void PlayMusic(int index = 0, bool loop = true);
  void StopMusic();
  void PlaySFX(const AudioClipPtr& clip, VFXPlayMode mode = VFXPlayMode::OneShot);
  void PlaySFXStretch(const AudioClipPtr& clip, float desiredDuration);
  void StopSFX(const AudioClipPtr& clip);
  void VibrateOnce(int64_t milliseconds);
  void VibrateOnceShort() { VibrateOnce(100); }
  void VibrateLong() { VibrateOnce(300); }
  void VibrateLoop() { StartContinuousVibration({0, 80, 40, 80, 40, 80}, 0); }
  void StartContinuousVibration(const std::vector<int64_t>& pattern, int repeat);
  void StopContinuousVibration();
  void StopVibration() { StopContinuousVibration(); }
  void ToggleMusic();
  void ToggleSFX();
  void ToggleVibration() { isVibrationOn = !isVibrationOn; }

 private:
  Routine ResetPitchAfter(float seconds);
  android::AndroidBridge* Bridge() const;
};

}  // namespace ls::game
