/*
 * Makes SDL textures from raw pixels, surfaces and image files, and shares loaded files by path
 * and scale. Load goes through LoadSurface, CreateFromSurface and CreateFromArgb, and both
 * CreateFromArgb and CreateBlank finish in Track, which sets the blending and records the texture.
 * `cache_` holds strong references and keeps loaded images alive, while `made_` holds weak ones so
 * that ReleaseAll can reach textures owned elsewhere. Failures are logged and return null.
 */
#include "engine/render/texture_cache.hpp"

#include <cstdio>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/render/image_loader.hpp"

namespace ls {

// Three decimals decide which scales share a texture: 1.5 gives "@1.500", and 1.5001 gives the
// same key.
std::string TextureKey(const std::string& path, float scale) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "@%.3f", static_cast<double>(scale));
  return path + buf;
}

// Requires ARGB8888, where alpha is the top byte of each 32-bit pixel. It stops at the first pixel
// that is not fully opaque.
bool AllOpaqueArgb(const SDL_Surface* argb) {
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch;
    for (int x = 0; x < argb->w; ++x) {
      uint32_t p = 0;
      std::memcpy(&p, row + x * 4, 4);
      if ((p >> 24) != 255) return false;
    }
  }
  return true;
}

// Each texture gets a new, higher serial, and ReleaseAll does not reset the count.
std::shared_ptr<SdlTexture> TextureCache::Track(SDL_Texture* t, int w, int h) {
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Linear filtering for scaled copies (on the software renderer the draw target bakes them once:
  // scaled_copy_cache.hpp); SDL's software renderer samples triangles nearest whatever the mode.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto tex = std::make_shared<SdlTexture>(t, w, h, alive_);
  tex->serial = ++serial_;
  // Forget textures that have died before adding, so the list stays as long as the live set.
  std::erase_if(made_, [](const std::weak_ptr<SdlTexture>& p) { return p.expired(); });
  made_.push_back(tex);
  return tex;
}

// Rows must be tightly packed, width × 4 bytes each. The surface only borrows `pixels`, so freeing
// it leaves the caller's buffer alone.
std::shared_ptr<Texture> TextureCache::CreateRGBA(int width, int height, const uint8_t* pixels) {
  if (width <= 0 || height <= 0 || pixels == nullptr) {
    log_.Error("Render: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
               " texture without pixels");
    return nullptr;
  }
  // SDL only reads through the surface; the const_cast never writes.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_RGBA32);
  auto tex = CreateFromSurface(s);
  SDL_FreeSurface(s);
  return tex;
}

std::shared_ptr<SdlTexture> TextureCache::CreateBlank(int width, int height) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
    log_.Error("Render: cannot make a blank " + std::to_string(width) + "x" + std::to_string(height) +
               " texture (each side 1..4096)");
    return nullptr;
  }
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (t == nullptr) {
    log_.Error(std::string("Render: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  // White with zero alpha, so the texture draws nothing under blending until pixels are written to
  // it.
  const std::vector<uint32_t> white(static_cast<size_t>(width) * static_cast<size_t>(height), 0x00FFFFFFu);
  SDL_UpdateTexture(t, nullptr, white.data(), width * 4);
  auto tex = Track(t, width, height);
  // This must follow Track, which sets linear filtering.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return tex;
}

std::shared_ptr<Texture> TextureCache::CreateFromSurface(SDL_Surface* surface) {
  if (surface == nullptr) {
    log_.Error(std::string("Render: cannot make a texture from no surface: ") + SDL_GetError());
    return nullptr;
  }
  // Every texture is ARGB8888, the offscreen target's own format, so the software renderer blits
  // without converting pixels each frame (GPU renderers take it as it is).
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) {
    log_.Error(std::string("Render: cannot convert a surface: ") + SDL_GetError());
    return nullptr;
  }
  auto tex = CreateFromArgb(argb, AllOpaqueArgb(argb));
  SDL_FreeSurface(argb);
  return tex;
}

// `opaque` is taken on the caller's word and stored without scanning the pixels. SDL copies the
// pixels during the update, so the caller still owns `argb` and may free it afterwards.
std::shared_ptr<Texture> TextureCache::CreateFromArgb(SDL_Surface* argb, bool opaque) {
  if (argb == nullptr || argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
    log_.Error("Render: cannot make a texture: the pixels are not ARGB8888");
    return nullptr;
  }
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
  if (t == nullptr) {
    log_.Error(std::string("Render: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch);
  auto tex = Track(t, argb->w, argb->h);
  tex->opaque = opaque;
  return tex;
}

std::shared_ptr<Texture> TextureCache::Load(const std::string& path, float scale) {
  // Scale only matters to SVGs. A PNG asked for at scales 2 and 3 uses the key ending "@1.000"
  // both times and is loaded once.
  const std::string key = TextureKey(path, IsSvgPath(path) ? scale : 1.0f);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::string why;
  SDL_Surface* s = LoadSurface(path, scale, &why);
  if (s == nullptr) {
    log_.Error("Render: cannot load texture '" + path + "': " + why);
    return nullptr;
  }
  auto tex = CreateFromSurface(s);
  SDL_FreeSurface(s);
  // Failures are not remembered, so the next call for the same path tries again.
  if (tex) cache_[key] = tex;
  return tex;
}

// A note is logged as a warning even when a surface is returned; `why` is left for the caller to
// report. The caller must free the surface.
SDL_Surface* TextureCache::LoadSurface(const std::string& path, float scale, std::string* why) {
  std::string note;
  SDL_Surface* s = LoadImageSurface(path, scale, why, disk_.get(), &note);
  if (!note.empty()) log_.Warning("Render: " + note);
  return s;
}

// Textures still held elsewhere are released too, so their holders keep an object whose SDL
// texture has been given up. A later Load reads the file again.
void TextureCache::ReleaseAll() {
  for (auto& w : made_)
    if (auto t = w.lock()) t->Release();
  made_.clear();
  cache_.clear();
}

}  // namespace ls
