// WAV in and out. Reading goes through SDL (SDL_LoadWAV_RW) and SDL_AudioCVT, so any format SDL
// knows (8/16/32-bit PCM, float, IMA ADPCM, any rate, mono to 7.1) becomes a 48 kHz float clip;
// more than two channels are folded to stereo. Bad input logs "Audio: cannot load '<where>': <why>"
// and returns an empty pointer. Writing produces 16-bit PCM at 48 kHz (what sox and every player
// read); samples are clamped to [-1, 1].
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace ls {

class Log;

// The clip is named after the file's stem ("sounds/door.wav" -> "door").
AudioClipPtr LoadWav(const std::string& path, Log& log);
// `where` names the data in messages; `name` becomes the clip's name.
AudioClipPtr LoadWavFromMemory(const std::string& name, const std::vector<uint8_t>& bytes, Log& log,
                               const std::string& where = "memory");

// The same without a log: on failure `error` says "cannot load '<where>': <why>".
AudioClipPtr LoadWav(const std::string& path, std::string& error);
AudioClipPtr LoadWavFromMemory(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error,
                               const std::string& where = "memory");

bool WriteWav(const std::string& path, int channels, const float* samples, size_t frames, Log& log);
inline bool WriteWav(const std::string& path, const AudioClip& clip, Log& log) {
  return WriteWav(path, clip.channels(), clip.data().data(), clip.samples(), log);
}

}  // namespace ls
