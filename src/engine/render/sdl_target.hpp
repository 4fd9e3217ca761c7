// SdlDrawTarget: the DrawTarget over any SDL_Renderer (the window's GPU or software renderer, or
// the headless software renderer on a surface). Every draw is SDL_RenderGeometry, so both backends
// rasterise the same triangles. One exception, taken by both backends alike: an axis-aligned,
// evenly tinted quad that maps whole texels is copied (SDL_RenderCopyExF), which the software
// renderer does many times faster than it fills triangles. The target works in logical-screen pixels: a
// window renderer is given SDL_RenderSetLogicalSize, so width()/height() are the logical screen whatever the
// window. SdlTexture: a Texture owned by one SDL_Renderer. The TextureCache that made it releases it when the
// backend goes away; a released texture draws nothing (its shared_ptr may outlive the backend).
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/render/renderable.hpp"
#include "engine/render/scaled_copy_cache.hpp"

namespace ls {

class TextureCache;

class SdlTexture final : public Texture {
 public:
  // `rendererAlive` turns false when the renderer that owns the texture is destroyed (SDL frees
  // its textures then), so a texture outliving its backend never touches freed memory.
  SdlTexture(SDL_Texture* t, int w, int h, std::shared_ptr<const bool> rendererAlive)
      : texture_(t), alive_(std::move(rendererAlive)) {
    width = w;
    height = h;
  }
  ~SdlTexture() override { Release(); }
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  // Null once released or once its renderer is gone.
  SDL_Texture* sdl() const { return alive_ && *alive_ ? texture_ : nullptr; }
  // Every texel fully opaque: an untinted copy may skip blending.
  bool opaque = false;
  // Unique among the textures of one TextureCache (an address may be reused after a free).
  uint64_t serial = 0;
  void Release() {
    if (texture_ != nullptr && alive_ && *alive_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }

 private:
  SDL_Texture* texture_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

class SdlDrawTarget final : public DrawTarget {
 public:
  SdlDrawTarget(SDL_Renderer* renderer, int logicalWidth, int logicalHeight);

  void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount) override;
  void SetClipRect(const int* xywh) override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  // Made through the texture cache the render system hands over (set_textures); null without one.
  std::shared_ptr<Texture> CreateUpdatableTexture(int width, int height) override;
  void UpdateTexture(Texture& texture, int x, int y, int w, int h, const uint32_t* argb, int pitch) override;
  void set_textures(TextureCache* textures) { textures_ = textures; }

  void Clear(Color c);
  SDL_Renderer* renderer() const { return renderer_; }
  // Triangles submitted since the last Clear (the benchmark and tests read it).
  int trianglesThisFrame() const { return triangles_; }
  // Scaled copies made once (software renderer); the backend releases them before its renderer.
  const ScaledCopyCache& bakedCopies() const { return copies_; }
  void ReleaseBakedCopies() { copies_.Release(); }
  // The shortcuts (on by default) that make a software frame cheap without changing what a
  // player sees: runs of fully opaque triangles are written without blending, a copy within a
  // thousandth of a pixel of its texel size is the plain blit, and on the software renderer a
  // scaled copy is made once at its pixel size and tint and then blitted (ScaledCopyCache).
  // Off, the target draws as it did before them (every run blended, every scaled copy stretched
  // by SDL on every draw): the reference for the pixel tests and bench_render.
  void set_shortcuts(bool on) { shortcuts_ = on; }
  bool shortcuts() const { return shortcuts_; }

 private:
  bool TryCopyQuad(SDL_Texture* tex, const SdlTexture& t, const Vertex* v, int vertexCount,
                   const int* indices, int indexCount);
  bool BakesCopies() const;
  void SubmitRun(SDL_Texture* tex, bool opaque);
  SDL_Renderer* renderer_ = nullptr;
  TextureCache* textures_ = nullptr;
  bool software_ = false;
  bool shortcuts_ = true;
  ScaledCopyCache copies_;
  int width_ = 0;
  int height_ = 0;
  int triangles_ = 0;
  SDL_Rect clip_{};  // the visible rectangle: the target, cut by the clip rect
  std::vector<SDL_Vertex> scratch_;
  std::vector<SDL_Vertex> expanded_;
  std::vector<int> order_;  // 0, 1, 2, ... as long as the longest list drawn so far
};

inline uint8_t ColorByte(float v) {
  return static_cast<uint8_t>(v <= 0.0f ? 0 : (v >= 1.0f ? 255 : static_cast<int>(v * 255.0f + 0.5f)));
}

}  // namespace ls
