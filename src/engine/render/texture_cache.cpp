#include "engine/render/texture_cache.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/render/image_loader.hpp"

namespace ls {

std::string TextureKey(const std::string& path, float scale) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "@%.3f", static_cast<double>(scale));
  return path + buf;
}

std::shared_ptr<SdlTexture> TextureCache::Track(SDL_Texture* t, int w, int h) {
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Linear filtering on GPU renderers; the software renderer samples nearest either way.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto tex = std::make_shared<SdlTexture>(t, w, h);
  // Forget textures that have died before adding, so the list stays as long as the live set.
  std::erase_if(made_, [](const std::weak_ptr<SdlTexture>& p) { return p.expired(); });
  made_.push_back(tex);
  return tex;
}

std::shared_ptr<Texture> TextureCache::CreateRGBA(int width, int height, const uint8_t* pixels) {
  if (width <= 0 || height <= 0 || pixels == nullptr) {
    log_.Error("Render: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
               " texture without pixels");
    return nullptr;
  }
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (t == nullptr) {
    log_.Error(std::string("Render: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, pixels, width * 4);
  return Track(t, width, height);
}

std::shared_ptr<Texture> TextureCache::CreateFromSurface(SDL_Surface* surface) {
  if (surface == nullptr) {
    log_.Error("Render: cannot make a texture from no surface");
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (t == nullptr) {
    log_.Error(std::string("Render: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  return Track(t, surface->w, surface->h);
}

std::shared_ptr<Texture> TextureCache::Load(const std::string& path, float scale) {
  const std::string key = TextureKey(path, IsSvgPath(path) ? scale : 1.0f);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::string why;
  SDL_Surface* s = LoadImageSurface(path, scale, &why);
  if (s == nullptr) {
    log_.Error("Render: cannot load texture '" + path + "': " + why);
    return nullptr;
  }
  auto tex = CreateFromSurface(s);
  SDL_FreeSurface(s);
  if (tex) cache_[key] = tex;
  return tex;
}

void TextureCache::ReleaseAll() {
  for (auto& w : made_)
    if (auto t = w.lock()) t->Release();
  made_.clear();
  cache_.clear();
}

}  // namespace ls
