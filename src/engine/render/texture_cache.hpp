// TextureCache: every texture of one backend is made here, through that backend's SDL_Renderer.
// Files are cached by path and raster scale; made-from-pixels textures are not cached. The cache
// keeps a weak list of everything it made and releases the SDL textures when it is destroyed (the
// backend is about to go), so a Texture that outlives it is harmless: it simply draws nothing.
// Use it from the UI (labels from SDL2_ttf surfaces: CreateFromSurface), the skeletal module
// (attachment images: Load) and the render components (Sprite). Reach it through
// engine.GetSystem<RenderSystem>()->textures().
// A failed load logs "Render: cannot load texture 'path': reason" and returns null.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/sdl_target.hpp"

namespace ls {

class Log;
class RasterDiskCache;

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, std::shared_ptr<const bool> rendererAlive, Log& log)
      : renderer_(renderer), alive_(std::move(rendererAlive)), log_(log) {}
  ~TextureCache() { ReleaseAll(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Straight (not premultiplied) RGBA, 8 bits a channel, rows top first, `width * 4` bytes a row.
  std::shared_ptr<Texture> CreateRGBA(int width, int height, const uint8_t* pixels);
  // A w x h texture of transparent white texels that SDL_UpdateTexture may rewrite in part, sampled
  // nearest on every renderer (the software renderer only samples nearest), so a mask looks the
  // same in a window and headless.
  std::shared_ptr<SdlTexture> CreateBlank(int width, int height);
  // Any SDL surface (a TTF_Render* result, an IMG_Load result); the caller keeps the surface.
  std::shared_ptr<Texture> CreateFromSurface(SDL_Surface* surface);
  // An ARGB8888 surface as it is, `opaque` when every pixel is (AllOpaqueArgb); the caller keeps it.
  std::shared_ptr<Texture> CreateFromArgb(SDL_Surface* argb, bool opaque);
  // A PNG or SVG file; SVGs are rasterised at `scale` times their own pixel size. Cached.
  std::shared_ptr<Texture> Load(const std::string& path, float scale = 1.0f);

  // Rasterised SVGs are read from and written to this disk cache (none by default).
  void set_diskCache(std::shared_ptr<RasterDiskCache> disk) { disk_ = std::move(disk); }
  RasterDiskCache* diskCache() const { return disk_.get(); }
  const std::shared_ptr<RasterDiskCache>& sharedDiskCache() const { return disk_; }
  // Loads an image surface through the disk cache, logging a rebuilt or unwritable entry.
  SDL_Surface* LoadSurface(const std::string& path, float scale, std::string* why);

  // Destroys every SDL texture this cache made and empties the cache.
  void ReleaseAll();
  size_t cachedCount() const { return cache_.size(); }
  SDL_Renderer* renderer() const { return renderer_; }
  Log& log() const { return log_; }
  // Expires when this cache is destroyed: work queued for later (a sprite's pixels) checks it.
  std::weak_ptr<const void> lifetime() const { return life_; }

 private:
  std::shared_ptr<SdlTexture> Track(SDL_Texture* t, int w, int h);
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<const bool> alive_;
  Log& log_;
  std::shared_ptr<RasterDiskCache> disk_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> cache_;
  std::vector<std::weak_ptr<SdlTexture>> made_;
  uint64_t serial_ = 0;
  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

// True when every pixel of an ARGB8888 surface is fully opaque.
bool AllOpaqueArgb(const SDL_Surface* argb);

// Cache key of a file at a raster scale ("path@1.189").
std::string TextureKey(const std::string& path, float scale);

}  // namespace ls
