/*
 * Maps text references to audio clips and binds AudioSource's fields to the names used in scenes.
 * ResolveAudioClip asks the engine's AudioSystem first and loads directly only when there is none.
 * LoadAudioClip then chooses the synthesizer or the WAV reader by the reference's prefix. A
 * failure comes back as a null clip with the reason in `error`.
 */
#include "engine/audio/audio_types.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/synth/synth_library.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/engine.hpp"

namespace ls {

void RegisterAudioTypes(TypeRegistry& types) {
  types.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip_)
      .Field("loop", &AudioSource::loop_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("mute", &AudioSource::mute_)
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

AudioClipPtr ResolveAudioClip(Engine& engine, const std::string& ref) {
  if (AudioSystem* sys = engine.GetSystem<AudioSystem>()) return sys->Clip(ref);
  std::string error;
  AudioClipPtr clip = LoadAudioClip(ref, "", error);
  if (clip == nullptr) engine.log().Error("Audio: " + error);
  return clip;
}

namespace {
constexpr std::string_view kSynth = "synth:";
}

// A reference shorter than the prefix is simply unequal: compare clamps the length, so "syn" gives
// false and does not throw.
bool IsSynthRef(const std::string& ref) { return ref.compare(0, kSynth.size(), kSynth) == 0; }

AudioClipPtr LoadAudioClip(const std::string& ref, const std::string& assetRoot, std::string& error) {
  if (ref.empty()) {
    error = "empty clip reference";
    return nullptr;
  }
  if (IsSynthRef(ref)) {
    const std::string name = ref.substr(kSynth.size());
    AudioClipPtr clip = SynthLibrary::Make(name);
    if (clip == nullptr) error = "unknown synthesized clip '" + name + "'";
    return clip;
  }
  // With root "assets", "sfx/a.wav" becomes "assets/sfx/a.wav", while "/tmp/a.wav" stays as it is.
  // front() needs the empty check above.
  const bool relative = ref.front() != '/' && !assetRoot.empty();
  return LoadWav(relative ? assetRoot + "/" + ref : ref, error);
}

}  // namespace ls
