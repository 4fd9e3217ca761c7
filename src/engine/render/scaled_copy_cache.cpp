/*
 * Keeps ready-made scaled and tinted copies of textures in a hash map, so that a copy drawn
 * repeatedly is stretched only once. Find records a use and, when a copy recurs soon enough and
 * fits the pixel budget, has Bake render it. NextFrame advances the frame counter that Find's
 * recurrence test relies on and evicts stale entries. The pixel and copy totals cover baked
 * entries only, so they change together with the textures.
 */
#include "engine/render/scaled_copy_cache.hpp"

#include <functional>

namespace ls {

bool ScaledCopyCache::Key::operator==(const Key& o) const {
  return texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
         src.h == o.src.h && w == o.w && h == o.h && tint.r == o.tint.r && tint.g == o.tint.g &&
         tint.b == o.tint.b && tint.a == o.tint.a;
}

size_t ScaledCopyCache::Hash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>{}(k.texture);
  auto mix = [&h](uint64_t v) {
    h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  };
  // Going through uint32_t keeps a negative coordinate from sign-extending over the other half of
  // the packed value.
  mix((static_cast<uint64_t>(static_cast<uint32_t>(k.src.x)) << 32) | static_cast<uint32_t>(k.src.y));
  mix((static_cast<uint64_t>(static_cast<uint32_t>(k.src.w)) << 32) | static_cast<uint32_t>(k.src.h));
  mix((static_cast<uint64_t>(static_cast<uint32_t>(k.w)) << 32) | static_cast<uint32_t>(k.h));
  mix((static_cast<uint64_t>(k.tint.r) << 24) | (static_cast<uint64_t>(k.tint.g) << 16) |
      (static_cast<uint64_t>(k.tint.b) << 8) | k.tint.a);
  return h;
}

SDL_Texture* ScaledCopyCache::Find(SDL_Renderer* renderer, SDL_Texture* source, const Key& key,
                                   int64_t screenPixels) {
  auto [it, fresh] = baked_.try_emplace(key);
  Entry& e = it->second;
  // The previous use has to be read before it is overwritten, as the recurrence test compares it.
  // Last seen in frame 5 and drawn in 6, 5 + 1 < 6 is false, so the copy is baked.
  const uint64_t seen = e.lastFrame;
  e.lastFrame = frame_;
  if (fresh || e.texture != nullptr) return e.texture;
  // Seen before but not baked: worth it once it recurs in the next frame (or twice in one).
  if (seen + 1 < frame_) return nullptr;
  const int64_t size = static_cast<int64_t>(key.w) * key.h;
  // A refused copy keeps its entry and is tried again at its next draw, when evictions may have
  // made room. A 1920x1080 screen allows 4147200 pixels.
  if (pixels_ + size > kMaxPixelsPerScreen * screenPixels) return nullptr;
  e.texture = Bake(renderer, source, key);
  if (e.texture != nullptr) {
    pixels_ += size;
    ++count_;
  }
  return e.texture;
}

SDL_Texture* ScaledCopyCache::Bake(SDL_Renderer* renderer, SDL_Texture* source, const Key& key) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
  if (t == nullptr) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  // The source's modes and the renderer's target and draw colour are shared state, so they are
  // saved here and put back on success and failure alike.
  SDL_GetTextureBlendMode(source, &blend);
  SDL_GetTextureScaleMode(source, &scale);
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  SDL_Texture* screen = SDL_GetRenderTarget(renderer);
  Uint8 dr = 0, dg = 0, db = 0, da = 0;
  SDL_GetRenderDrawColor(renderer, &dr, &dg, &db, &da);
  bool ok = SDL_SetRenderTarget(renderer, t) == 0;
  if (ok) {
    // The tinted stretch, stored as straight alpha: the frame then blends it as it is.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // Blending onto the transparent clear would multiply colour by alpha here and again when the
    // copy is drawn: white at alpha 128 would end up near 64 instead of 128.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(source, key.tint.r, key.tint.g, key.tint.b);
    SDL_SetTextureAlphaMod(source, key.tint.a);
    ok = SDL_RenderCopy(renderer, source, &key.src, nullptr) == 0;
    SDL_SetRenderTarget(renderer, screen);
  }
  SDL_SetRenderDrawColor(renderer, dr, dg, db, da);
  SDL_SetTextureBlendMode(source, blend);
  SDL_SetTextureScaleMode(source, scale);
  SDL_SetTextureColorMod(source, r, g, b);
  SDL_SetTextureAlphaMod(source, a);
  if (!ok) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void ScaledCopyCache::NextFrame() {
  ++frame_;
  for (auto it = baked_.begin(); it != baked_.end();) {
    const Entry& e = it->second;
    // A copy seen once and not again last frame starts over; a baked one lives while it is used.
    const bool idle = e.texture == nullptr ? e.lastFrame + 1 < frame_ : e.lastFrame + kIdleFrames < frame_;
    if (!idle) {
      ++it;
      continue;
    }
    if (e.texture != nullptr) {
      SDL_DestroyTexture(e.texture);
      // Subtracts the same product Find added, read from the key before the erase invalidates it.
      pixels_ -= static_cast<int64_t>(it->first.w) * it->first.h;
      --count_;
    }
    it = baked_.erase(it);
  }
}

void ScaledCopyCache::Release() {
  for (auto& [key, e] : baked_)
    if (e.texture != nullptr) SDL_DestroyTexture(e.texture);
  baked_.clear();
  pixels_ = 0;
  count_ = 0;
}

}  // namespace ls
