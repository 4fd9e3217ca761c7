// Registers the audio component with the TypeRegistry, so scene files can make an AudioSource
// and set its fields: "clip" (a clip reference, see below), "loop", "volume", "pitch", "mute",
// "playOnAwake". Clip fields — this one and any game field of type AudioClipPtr — are written in
// scene files as text: "synth:<name>" for a synthesized clip or a WAV path under the assets;
// the scene loader turns that text into a clip with ResolveAudioClip.
#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"

namespace ls {

class Engine;
class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);

// The clip a reference names, through the engine's AudioSystem cache when it has one. Empty (and
// logged, naming the reference) when the reference is unknown or the file unreadable.
AudioClipPtr ResolveAudioClip(Engine& engine, const std::string& ref);
// The uncached load behind it: a relative WAV path is read under `assetRoot` when it is set.
// On failure `error` says what was wrong ("unknown synthesized clip 'x'", "cannot load 'p': why").
AudioClipPtr LoadAudioClip(const std::string& ref, const std::string& assetRoot, std::string& error);
bool IsSynthRef(const std::string& ref);

}  // namespace ls
