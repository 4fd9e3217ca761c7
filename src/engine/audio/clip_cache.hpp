// The on-disk cache of synthesized clips, so a start after the first reads the game's sounds
// instead of synthesizing them (about 0.3 s of CPU). One file per clip in the cache folder:
// <dir>/<name>-<key>.lsclip, where the key hashes the clip's name, the file format and the
// content of the synthesizer's sources at build time, so a changed sound never reads an old file.
// A file holds a header (magic, key, channels, frames, a checksum of the samples) and the float
// samples exactly as synthesized, so a clip read from the cache is the synthesized clip, sample
// for sample. A missing file is synthesized and written; a file that is short, long, from another
// key or fails its checksum is reported, synthesized again and replaced. Writes go to a temporary
// file that is renamed into place, so a crash or a second process never leaves half a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/clip_job.hpp"

namespace ls::clip_cache {

// Longest clip the cache reads back: ten minutes of stereo. Anything claiming more is corrupt.
constexpr uint64_t kMaxFrames = 48000ull * 600ull;

// The key of a synthesized clip (its name, the format version, the synthesizer's build).
uint64_t Key(const std::string& name);
// <dir>/<name>-<16 hex digits of key>.lsclip
std::string PathFor(const std::string& dir, const std::string& name);

// The clip in `path` when it is there and whole; otherwise nullopt, and `why` says what was wrong
// ("" when the file is simply missing).
std::optional<ClipBody> Read(const std::string& path, uint64_t key, std::string& why);
// Writes atomically (temporary file, then rename); false with `why` on failure.
bool Write(const std::string& path, uint64_t key, const ClipBody& body, std::string& why);

// The job AudioSystem runs for "synth:<name>": read from `dir` (empty: no disk cache), else
// synthesize and store. Owns copies of its arguments.
ClipBody LoadOrSynthesize(const std::string& name, const std::string& dir);

}  // namespace ls::clip_cache
