/*
 * Keeps rasterised pixels and picture sizes as small binary files, both found by the hash of the
 * picture's content. Store packs the surface's rows, hashes them, writes a temporary file and
 * renames it into place; Find takes the same layout apart, checking magic, version, size, length
 * and hash before it hands the caller a surface to free. FindSize and StoreSize do the same for
 * two doubles under a magic of their own. Both kinds share kVersion, so raising it outdates pixels
 * and sizes together. Structs go to disk as they lie in memory, so their layout is the file
 * format.
 */
#include "engine/render/raster_cache.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace ls {

namespace {

constexpr char kMagic[4] = {'L', 'S', 'P', 'X'};
// 2: the pixels' hash is HashPixels (version 1 entries are rebuilt once).
constexpr uint32_t kVersion = 2;

struct Header {
  char magic[4];
  uint32_t version;
  uint32_t width;
  uint32_t height;
  uint64_t pixelHash;
};
// Four 4-byte fields and one 8-byte hash make 24 with no padding, so no stray bytes reach the
// file. A change of layout needs a new kVersion.
static_assert(sizeof(Header) == 24);

// A temporary name of this process and thread: the game thread and the raster worker may write
// the same entry at once, and each renames only its own file.
std::string TempName(const std::string& path) {
  return path + ".tmp" + std::to_string(static_cast<long>(getpid())) + "-" +
         std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
}

}  // namespace

// Xors in each byte and then multiplies, so the order of bytes counts; empty input returns the
// seed. Entry names are built from content hashes, so new constants here would orphan the files
// already on disk.
uint64_t HashBytes(const void* data, size_t size) {
  uint64_t h = 1469598103934665603ull;
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t HashPixels(const void* data, size_t size) {
  // Four lanes of 64-bit multiply-xor over 8-byte words, folded at the end: several times the speed
  // of FNV-1a's byte at a time on megabytes of pixels, and any changed byte changes its lane.
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
  uint64_t lane[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                      0x082EFA98EC4E6C89ull};
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  // Takes whole 32-byte blocks, 8 bytes to each lane, and leaves the rest to HashBytes: 100 bytes
  // give three rounds (96 bytes) and a tail of 4.
  for (; i + 32 <= size; i += 32)
    for (int k = 0; k < 4; ++k) {
      uint64_t w = 0;
      // memcpy because `data` need not be aligned for a 64-bit load.
      std::memcpy(&w, p + i + static_cast<size_t>(k) * 8, 8);
      lane[k] = (lane[k] ^ w) * kMul;
      // A multiply carries changes only towards the high bits; the shift brings them back down for
      // the next round.
      lane[k] ^= lane[k] >> 29;
    }
  // The length is mixed in as well as the tail, which is empty for sizes divisible by 32.
  uint64_t h = HashBytes(p + i, size - i) ^ static_cast<uint64_t>(size);
  for (uint64_t l : lane) {
    h = (h ^ l) * kMul;
    h ^= h >> 32;
  }
  return h;
}

std::string RasterDiskCache::EntryPath(uint64_t contentHash, int w, int h) const {
  char name[64];
  // The hash is padded to 16 hex digits: 0xab at 64x32 gives "00000000000000ab-64x32.px".
  std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(contentHash), w, h);
  return (std::filesystem::path(dir_) / "sprites" / name).string();
}

SDL_Surface* RasterDiskCache::Find(uint64_t contentHash, int w, int h, std::string* problem) {
  // Turned off or asked for an empty size, it counts no miss.
  if (!enabled() || w <= 0 || h <= 0) return nullptr;
  const std::string path = EntryPath(contentHash, w, h);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ++misses;
    return nullptr;
  }
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  // Shared exit for damaged entries: counts, reports, deletes and returns null. It knows nothing
  // of the surface, so callers free that first. The error_code keeps a failed delete from
  // throwing.
  auto bad = [&](const char* what) -> SDL_Surface* {
    ++corrupt;
    if (problem != nullptr) *problem = "raster cache entry '" + path + "' is corrupt (" + what + "); rebuilt";
    in.close();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return nullptr;
  };
  Header head{};
  if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return bad("short header");
  if (std::memcmp(head.magic, kMagic, 4) != 0) return bad("not a raster entry");
  // An entry of an older version is not damaged, only out of date: a plain miss, rewritten.
  if (head.version != kVersion) {
    ++misses;
    return nullptr;
  }
  // Compared before the surface is made, so the header never decides how much is allocated or
  // read.
  if (head.width != static_cast<uint32_t>(w) || head.height != static_cast<uint32_t>(h))
    return bad("another size");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) return nullptr;
  // RGBA32 rows have no padding, so the pixels are read straight into the surface.
  if (s->pitch != w * 4) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  // The pixels must end exactly at the end of the file: a 2x2 entry is 24 + 16 = 40 bytes, and one
  // of 39 or 41 is refused.
  if (!in.read(static_cast<char*>(s->pixels), static_cast<std::streamsize>(bytes)) ||
      in.peek() != std::char_traits<char>::eof()) {
    SDL_FreeSurface(s);
    return bad("wrong length");
  }
  if (HashPixels(s->pixels, bytes) != head.pixelHash) {
    SDL_FreeSurface(s);
    return bad("pixels do not match their hash");
  }
  ++hits;
  return s;
}

namespace {

constexpr char kSizeMagic[4] = {'L', 'S', 'S', 'Z'};

struct SizeEntry {
  char magic[4];
  uint32_t version;
  double width;
  double height;
};
// 4 + 4 + 8 + 8 bytes, again without padding, since this struct is also written raw.
static_assert(sizeof(SizeEntry) == 24);

std::string SizePath(const std::string& dir, uint64_t contentHash) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.size", static_cast<unsigned long long>(contentHash));
  return (std::filesystem::path(dir) / "sprites" / name).string();
}

}  // namespace

// Touches neither `hits` nor `misses`, and writes *width and *height only when it returns true.
bool RasterDiskCache::FindSize(uint64_t contentHash, double* width, double* height) {
  if (!enabled()) return false;
  const std::string path = SizePath(dir_, contentHash);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  SizeEntry e{};
  const bool read = static_cast<bool>(in.read(reinterpret_cast<char*>(&e), sizeof e)) &&
                    in.peek() == std::char_traits<char>::eof();
  // Out of date is told apart from damaged: such a file stays where it is, uncounted, until
  // StoreSize renames a new one over it.
  if (read && std::memcmp(e.magic, kSizeMagic, 4) == 0 && e.version != kVersion) return false;  // out of date
  // Written as !(x > 0.0) so that NaN is refused along with zero and negative sizes.
  if (!read || std::memcmp(e.magic, kSizeMagic, 4) != 0 || !(e.width > 0.0) || !(e.height > 0.0)) {
    in.close();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    ++corrupt;
    return false;
  }
  *width = e.width;
  *height = e.height;
  return true;
}

bool RasterDiskCache::StoreSize(uint64_t contentHash, double width, double height) {
  if (!enabled()) return false;
  const std::string path = SizePath(dir_, contentHash);
  std::error_code ec;
  // The error is not looked at here: without the folder the stream below cannot open, and the
  // flush check catches that.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  SizeEntry e{};
  std::memcpy(e.magic, kSizeMagic, 4);
  e.version = kVersion;
  e.width = width;
  e.height = height;
  const std::string tmp = TempName(path);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&e), sizeof e);
    // Buffered bytes may reach the file only now, so the flush shows a failed open or write before
    // anything is renamed.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) std::filesystem::remove(tmp, ec);
  return !ec;
}

bool RasterDiskCache::Store(uint64_t contentHash, SDL_Surface* s, std::string* problem) {
  // These refusals leave *problem untouched; it is filled only when writing or renaming fails.
  if (!enabled() || s == nullptr || s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  const std::string path = EntryPath(contentHash, s->w, s->h);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::vector<uint8_t> px(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
  // Copied row by row because pitch may exceed w * 4: a 3-pixel row with a pitch of 16 gives 12
  // bytes and drops 4. The hash then covers just the bytes Find will read.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4,
                static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
  Header head{};
  std::memcpy(head.magic, kMagic, 4);
  head.version = kVersion;
  head.width = static_cast<uint32_t>(s->w);
  head.height = static_cast<uint32_t>(s->h);
  head.pixelHash = HashPixels(px.data(), px.size());
  // A name of our own beside the entry, renamed over it: readers see all of it or none.
  const std::string tmp = TempName(path);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    out.write(reinterpret_cast<const char*>(px.data()), static_cast<std::streamsize>(px.size()));
    if (!out.flush()) {
      if (problem != nullptr) *problem = "cannot write raster cache entry '" + tmp + "'";
      out.close();
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  // The stream's block has ended, so the file is closed by now. Both names share a folder, which
  // keeps the rename within one file system.
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    // The message is built before the remove below, which overwrites `ec`.
    if (problem != nullptr) *problem = "cannot write raster cache entry '" + path + "': " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  ++stored;
  return true;
}

}  // namespace ls
