/*
 * Keeps rendered synthesizer clips as files and gives them back when they still match.
 * LoadOrSynthesize drives the rest: it derives the key and path, tries Read, and on a miss renders
 * the clip, stores it with Write and removes files of the same clip under other keys. The key is
 * both in the file name and in the header, so a renamed file is still caught. Problems end up in
 * the body's note and never stop the clip from being made.
 */
#include "engine/audio/clip_cache.hpp"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/synth/synth_library.hpp"

#ifndef LIFTSHINE_SYNTH_HASH
#define LIFTSHINE_SYNTH_HASH "unversioned"
#endif

namespace ls::clip_cache {
namespace {

namespace fs = std::filesystem;

// These bytes are also hashed into every key, so changing them for a new format changes the file
// names as well as failing the header check.
constexpr std::array<char, 8> kMagic = {'L', 'S', 'C', 'L', 'I', 'P', '1', '\n'};

struct Header {
  std::array<char, 8> magic{};
  uint64_t key = 0;
  uint32_t channels = 0;
  uint32_t reserved = 0;
  uint64_t frames = 0;
  uint64_t checksum = 0;
};
// The header is read and written as raw memory, so its layout is the file format: 8 + 8 + 4 + 4 +
// 8 + 8 = 40 bytes. `reserved` fills the gap that would otherwise be padding before `frames`.
static_assert(sizeof(Header) == 40);

// `h` lets a hash continue from an earlier one, which Checksum uses for its last bytes.
uint64_t Fnv1a(const void* data, size_t size, uint64_t h = 0xcbf29ce484222325ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ull;
  }
  return h;
}

// FNV-1a over the samples' bytes, eight bytes at a time (a cache read checks every byte).
uint64_t Checksum(const std::vector<float>& s) {
  uint64_t h = 0xcbf29ce484222325ull;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size() * sizeof(float);
  size_t i = 0;
  // Three floats are 12 bytes: one round takes eight, and Fnv1a takes the remaining four singly.
  // memcpy avoids an unaligned or wrongly typed read.
  for (; i + 8 <= n; i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0x100000001b3ull;
  }
  return Fnv1a(p + i, n - i, h);
}

}  // namespace

uint64_t Key(const std::string& name) {
  const std::string text = std::string(kMagic.data(), kMagic.size()) + LIFTSHINE_SYNTH_HASH + "/" + name;
  return Fnv1a(text.data(), text.size());
}

std::string PathFor(const std::string& dir, const std::string& name) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Key(name)));
  return (fs::path(dir) / (name + "-" + hex + ".lsclip")).string();
}

std::optional<ClipBody> Read(const std::string& path, uint64_t key, std::string& why) {
  why.clear();
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) return std::nullopt;  // missing: nothing to report
  std::ifstream in(path, std::ios::binary);
  Header h;
  if (!in || size < sizeof(Header) || !in.read(reinterpret_cast<char*>(&h), sizeof h)) {
    why = "shorter than its header";
    return std::nullopt;
  }
  if (h.magic != kMagic) {
    why = "not a clip cache file";
    return std::nullopt;
  }
  if (h.key != key) {
    why = "made for another build of the sound";
    return std::nullopt;
  }
  // The bounds come before the multiplication and the allocation below. With at most 28,800,000
  // frames of two channels, `count` stays within 57,600,000 and cannot overflow, whatever the
  // header claims.
  if ((h.channels != 1 && h.channels != 2) || h.frames == 0 || h.frames > kMaxFrames) {
    why = "bad channel or frame count";
    return std::nullopt;
  }
  const uint64_t count = h.frames * h.channels;
  // The size must match exactly, so 1000 stereo frames need 40 + 8000 = 8040 bytes. Checking it
  // first avoids allocating for samples that are not there.
  if (size != sizeof(Header) + count * sizeof(float)) {
    why =
        "size " + std::to_string(size) + " bytes does not match its " + std::to_string(h.frames) + " frames";
    return std::nullopt;
  }
  ClipBody body;
  body.channels = static_cast<int>(h.channels);
  body.samples.resize(count);
  if (!in.read(reinterpret_cast<char*>(body.samples.data()),
               static_cast<std::streamsize>(count * sizeof(float)))) {
    why = "cut short while reading";
    return std::nullopt;
  }
  if (Checksum(body.samples) != h.checksum) {
    why = "checksum mismatch";
    return std::nullopt;
  }
  body.fromCache = true;
  return body;
}

bool Write(const std::string& path, uint64_t key, const ClipBody& body, std::string& why) {
  // Tells apart writes from threads of one process, as the pid in the temporary name does for
  // processes.
  static std::atomic<unsigned> serial{0};
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) {
    why = "cannot make the folder: " + ec.message();
    return false;
  }
  Header h;
  h.magic = kMagic;
  h.key = key;
  h.channels = static_cast<uint32_t>(body.channels);
  // `channels` must not be zero here, and the samples must fill whole frames, or Read will find a
  // size that does not match.
  h.frames = body.samples.size() / static_cast<size_t>(body.channels);
  h.checksum = Checksum(body.samples);
  const std::string tmp = path + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(serial++);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(body.samples.data()),
              static_cast<std::streamsize>(body.samples.size() * sizeof(float)));
    // Closing flushes the buffered bytes, so a full disk shows in the stream's state before the
    // file is renamed into place.
    out.close();
    if (!out) {
      why = "cannot write " + tmp;
      fs::remove(tmp, ec);
      return false;
    }
  }
  // The temporary file sits beside its target, so the rename stays on one file system and replaces
  // an old file in one step.
  fs::rename(tmp, path, ec);
  if (ec) {
    why = "cannot rename " + tmp + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

ClipBody LoadOrSynthesize(const std::string& name, const std::string& dir) {
  const uint64_t key = Key(name);
  const std::string path = dir.empty() ? std::string() : PathFor(dir, name);
  std::string note;
  if (!path.empty()) {
    std::string why;
    // An empty `why` means a first run, which is not worth a note; otherwise the reason is kept
    // for the log.
    if (std::optional<ClipBody> cached = Read(path, key, why)) return std::move(*cached);
    if (!why.empty()) note = "Audio: cache file " + path + ": " + why + "; synthesizing '" + name + "' again";
  }
  ClipBody body;
  body.samples = SynthLibrary::Render(name, &body.channels);
  body.note = std::move(note);
  // An empty render is returned but not stored, since Read would refuse a file with zero frames.
  if (body.samples.empty() || path.empty()) return body;
  std::string why;
  if (!Write(path, key, body, why)) {
    body.note += (body.note.empty() ? "" : "; ") + std::string("Audio: cannot cache '") + name + "' in " +
                 path + ": " + why;
  } else {
    // Files of the same clip from other builds of the sound are stale: drop them.
    std::error_code ec;
    const std::string prefix = name + "-";
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
      const std::string f = e.path().filename().string();
      // The length must be the prefix, 16 key digits and the 7 characters of ".lsclip". This
      // spares other clips that share the prefix: for "rain" it is 5 + 23 = 28, while a
      // "rain-heavy" file has 34.
      if (f.size() == prefix.size() + 16 + 7 && f.compare(0, prefix.size(), prefix) == 0 &&
          f.ends_with(".lsclip") && e.path() != fs::path(path))
        fs::remove(e.path(), ec);
    }
  }
  return body;
}

}  // namespace ls::clip_cache
