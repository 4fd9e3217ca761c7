// Test-only DrawTarget on SDL's software renderer: draws skeletons into a surface that the tests
// sample and save as PNG, so we can look at the authored art without the render module.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/render/renderable.hpp"

namespace ls::test {

// Gives skeleton drawing a target in memory: DrawGeometry turns engine vertices into SDL ones and
// renders them into an RGBA surface, which Pixel and SavePng read back. SDL may queue draw
// commands, so both readers flush first. Textures are ignored, so shapes show in their vertex
// colours. Check ok() after construction, before anything else is used.
class SurfaceTarget final : public DrawTarget {
 public:
  SurfaceTarget(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Untextured geometry takes the renderer's blend mode; without this, translucent vertices
    // would overwrite what lies beneath.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  ~SurfaceTarget() override {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SurfaceTarget(const SurfaceTarget&) = delete;
  SurfaceTarget& operator=(const SurfaceTarget&) = delete;

  bool ok() const { return surface_ != nullptr && renderer_ != nullptr; }
  void Clear(Uint8 r, Uint8 g, Uint8 b) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
  }
  void DrawGeometry(const Texture*, const Vertex* v, int n, const int* idx, int ni) override {
    verts_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const Vertex& s = v[i];
      // Clamping keeps the cast in range, and adding 0.5 rounds to nearest: 0.5 becomes 128.
      auto c = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
      verts_[static_cast<size_t>(i)] = {
          {s.pos.x, s.pos.y}, {c(s.color.r), c(s.color.g), c(s.color.b), c(s.color.a)}, {s.uv.x, s.uv.y}};
    }
    SDL_RenderGeometry(renderer_, nullptr, verts_.data(), n, idx, ni);
  }
  void SetClipRect(const int* r) override {
    if (r == nullptr) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    const SDL_Rect rect{r[0], r[1], r[2], r[3]};
    SDL_RenderSetClipRect(renderer_, &rect);
  }
  int width() const override { return surface_->w; }
  int height() const override { return surface_->h; }

  SDL_Color Pixel(int x, int y) {
    SDL_RenderFlush(renderer_);
    // Rows are `pitch` bytes apart, which may exceed 4 * width. RGBA32 means bytes in the order r,
    // g, b, a on any platform. x and y must lie inside the surface.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  bool SavePng(const std::string& path) {
    SDL_RenderFlush(renderer_);
    return IMG_SavePNG(surface_, path.c_str()) == 0;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Vertex> verts_;
};

}  // namespace ls::test
