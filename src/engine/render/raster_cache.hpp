// RasterDiskCache: SVGs rasterised once are kept on disk between runs, so a warm start copies
// pixels instead of drawing vectors (rasterising is most of the cost of a scene change).
// An entry is named by the SVG file's content (a 64-bit FNV-1a hash of its bytes) and the pixel
// size it was drawn at: "<dir>/sprites/<hash>-<w>x<h>.px". Editing a picture changes its hash, so
// stale pixels are never shown. The file holds a header ("LSPX", version, width, height, a hash of
// the pixels, HashPixels) and the straight RGBA rows; an entry that is short, of another size or whose pixels
// do not match their hash is corrupt: it is rasterised again and rewritten (and counted). Entries
// are written to a temporary file and renamed into place, so a crash or a second process never
// leaves half an entry. The app gives it its cache dir ($XDG_CACHE_HOME/liftshine, default
// ~/.cache/liftshine; tests point XDG_CACHE_HOME at a folder of their own). An empty folder turns
// the cache off.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace ls {

uint64_t HashBytes(const void* data, size_t size);
// The entries' check of their pixels: a faster hash for megabytes (not the content key).
uint64_t HashPixels(const void* data, size_t size);

class RasterDiskCache {
 public:
  explicit RasterDiskCache(std::string dir) : dir_(std::move(dir)) {}

  bool enabled() const { return !dir_.empty(); }
  const std::string& dir() const { return dir_; }
  std::string EntryPath(uint64_t contentHash, int w, int h) const;

  // The cached RGBA32 pixels of a picture with this content at w x h, or null. A corrupt entry is
  // deleted, counted in `corrupt` and described in *problem (the caller logs it).
  SDL_Surface* Find(uint64_t contentHash, int w, int h, std::string* problem);
  // Writes an RGBA32 surface as the entry for this content; false (and *problem) when it cannot.
  bool Store(uint64_t contentHash, SDL_Surface* rgba32, std::string* problem);
  // The own size (in SVG pixels) of the picture with this content, as the rasteriser read it once:
  // "<dir>/sprites/<hash>.size" ("LSSZ", version, two doubles). A scene sizes its sprites before
  // their pixels are made, and this spares parsing every SVG for it. A corrupt entry is deleted.
  bool FindSize(uint64_t contentHash, double* width, double* height);
  bool StoreSize(uint64_t contentHash, double width, double height);

  // Counted from any thread (requested sprites are rasterised on a worker).
  std::atomic<int> hits = 0, misses = 0, corrupt = 0, stored = 0;

 private:
  std::string dir_;
};

}  // namespace ls
