// ScaledCopyCache: scaled copies made once instead of every frame, for the software renderer.
// SDL 2.26's software renderer draws a scaled copy that blends or tints by stretching it into a
// temporary surface (allocated, filled and freed again on every draw) and blitting that with its
// slowest per-pixel blitter. A sprite on the screen is mostly copied at the same size and tint
// frame after frame, so the target asks here for a texture that already holds the copy at its
// pixel size with the tint applied; drawing it is then a plain blit with the fast blender.
// - A copy is baked the second frame in a row it is drawn, so a tween that scales or fades a
//   sprite every frame keeps the ordinary path instead of baking a texture per frame.
// - A baked copy unused for kIdleFrames frames is dropped; the baked pixels never exceed
//   kMaxPixelsPerScreen screens' worth (a copy that does not fit is drawn the ordinary way).
// - Baking renders into a target texture with the same linear stretch and per-channel tint SDL
//   uses, so the frame differs from the ordinary path by rounding only (see docs/render.md).
// The cache is owned by the SdlDrawTarget; Release() (the backend calls it before destroying
// its renderer) frees the textures.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>

namespace ls {

class ScaledCopyCache {
 public:
  static constexpr uint64_t kIdleFrames = 60;
  static constexpr int64_t kMaxPixelsPerScreen = 2;

  struct Key {
    uint64_t texture = 0;  // SdlTexture::serial
    SDL_Rect src{};
    int w = 0, h = 0;  // pixel size of the copy
    SDL_Color tint{};
    bool operator==(const Key& o) const;
  };

  ScaledCopyCache() = default;
  ~ScaledCopyCache() = default;  // Release() is the backend's job: the renderer may be gone here
  ScaledCopyCache(const ScaledCopyCache&) = delete;
  ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

  // The baked copy for `key` drawn from `source`, or null when it is not (yet) worth baking or
  // cannot be baked; counts the use. `screenPixels` bounds the cache's size.
  SDL_Texture* Find(SDL_Renderer* renderer, SDL_Texture* source, const Key& key, int64_t screenPixels);
  // Called once a frame (at the target's Clear): ages the entries, drops the idle ones.
  void NextFrame();
  void Release();
  // Copies baked (and alive); copies seen once and waiting for a second frame are not counted.
  size_t size() const { return count_; }
  int64_t pixels() const { return pixels_; }

 private:
  struct Hash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;  // null while only seen, not baked
    uint64_t lastFrame = 0;
  };
  SDL_Texture* Bake(SDL_Renderer* renderer, SDL_Texture* source, const Key& key);
  std::unordered_map<Key, Entry, Hash> baked_;
  uint64_t frame_ = 1;
  int64_t pixels_ = 0;
  size_t count_ = 0;
};

}  // namespace ls
