// A headless SDL software renderer for looking at UI panels in tests: a DrawTarget and a
// TextureFactory over one SDL_Renderer on a surface, SVG/PNG sprites through SDL2_image, and PNG
// output. The game's own backends live in the render module; this one keeps the UI tests free of it.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/texture_factory.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace ls::test {

// Owns its SDL texture and destroys it with the last shared reference. SDL_DestroyRenderer also
// frees the renderer's textures, so references held outside SdlPreview must be dropped before the
// preview itself goes.
struct PreviewTexture : Texture {
  SDL_Texture* sdl = nullptr;
  ~PreviewTexture() override {
    if (sdl != nullptr) SDL_DestroyTexture(sdl);
  }
};

// Everything drawn lands in the pixels of surface_, which Pixel and SavePng then read back, so no
// window is involved.
class SdlPreview : public DrawTarget, public TextureFactory {
 public:
  // A failed surface leaves the renderer null too, so ok() covers both steps and should be checked
  // before anything is drawn.
  SdlPreview(int w, int h) : w_(w), h_(h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  }
  ~SdlPreview() override {
    // The order matters: textures belong to the renderer and the renderer draws into the surface,
    // so they are released in that sequence.
    textures_.clear();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
  }
  SdlPreview(const SdlPreview&) = delete;
  SdlPreview& operator=(const SdlPreview&) = delete;
  bool ok() const { return renderer_ != nullptr; }

  void Clear(Color c) {
    // The alpha of c is ignored; the background is always opaque.
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
    SDL_RenderClear(renderer_);
  }
  // NOTE: SDL 2.26's software triangle blitter crashes when one triangle spans more than about a
  // thousand texels, so big textured triangles are split at their longest edge first.
  void DrawGeometry(const Texture* t, const Vertex* v, int n, const int* idx, int ni) override {
    // The cast gives null for a null texture or one made by another factory, and the triangles are
    // then drawn in their vertex colours alone.
    const auto* pt = dynamic_cast<const PreviewTexture*>(t);
    std::vector<SDL_Vertex> out;
    // Indices are taken in threes and an incomplete last group is dropped: with ni = 8, the
    // triangles at 0 and 3 are drawn and the last two indices ignored.
    for (int i = 0; i + 2 < ni; i += 3) Split(pt, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], out, 0);
    (void)n;
    // Split writes three vertices of its own for each triangle, so SDL needs no index array.
    SDL_RenderGeometry(renderer_, pt != nullptr ? pt->sdl : nullptr, out.data(), static_cast<int>(out.size()),
                       nullptr, 0);
  }
  void SetClipRect(const int* r) override {
    if (r == nullptr) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    const SDL_Rect rect{r[0], r[1], r[2], r[3]};
    SDL_RenderSetClipRect(renderer_, &rect);
  }
  int width() const override { return w_; }
  int height() const override { return h_; }

  // px must hold w * h * 4 bytes in R, G, B, A order with no padding between rows, which is what
  // the pitch of w * 4 tells SDL.
  std::shared_ptr<Texture> CreateRGBA(int w, int h, const uint8_t* px) override {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t == nullptr) return nullptr;
    SDL_UpdateTexture(t, nullptr, px, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto out = std::make_shared<PreviewTexture>();
    out->sdl = t;
    out->width = w;
    out->height = h;
    // This second reference keeps the texture alive until the preview is destroyed, even if the
    // caller drops its own.
    textures_.push_back(out);
    return out;
  }
  // An SVG or PNG as a sprite at its own pixel size (100 pixels per unit: 1:1 on the reference canvas).
  std::shared_ptr<UiSprite> LoadSprite(const std::string& path, SpriteBorder border = {}) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s == nullptr) return nullptr;
    // CreateRGBA reads four bytes per pixel in RGBA order, while a loaded image may have another
    // layout.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (rgba == nullptr) return nullptr;
    auto sp = std::make_shared<UiSprite>();
    sp->name = path;
    sp->texture = CreateRGBA(rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels));
    sp->border = border;
    // The pixels can go now, since SDL_UpdateTexture has already copied them into the texture.
    SDL_FreeSurface(rgba);
    return sp;
  }
  bool SavePng(const std::string& path) const { return IMG_SavePNG(surface_, path.c_str()) == 0; }
  // Reads one pixel of the surface, x to the right and y down from the top-left. Coordinates are
  // not checked, so they must lie inside the surface.
  SDL_Color Pixel(int x, int y) const {
    const auto* row =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    Uint32 p = 0;
    // Copies the packed pixel, bytes 40 to 43 of the row for x = 10, and leaves the channel order
    // to SDL_GetRGBA.
    std::memcpy(&p, row + x * 4, 4);
    SDL_Color c{};
    SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

 private:
  // Position, colour and uv are all halved together, so the two parts of a split triangle show the
  // same picture as the whole.
  static Vertex Mid(const Vertex& a, const Vertex& b) {
    return {(a.pos + b.pos) * 0.5f,
            {(a.color.r + b.color.r) * 0.5f, (a.color.g + b.color.g) * 0.5f, (a.color.b + b.color.b) * 0.5f,
             (a.color.a + b.color.a) * 0.5f},
            (a.uv + b.uv) * 0.5f};
  }
  // Length of an edge in texels along its longer axis: uv.x going from 0 to 1 on a 1080-wide
  // texture gives 1080. t must not be null.
  static float Span(const PreviewTexture* t, const Vertex& a, const Vertex& b) {
    return std::max(std::fabs(a.uv.x - b.uv.x) * static_cast<float>(t->width),
                    std::fabs(a.uv.y - b.uv.y) * static_cast<float>(t->height));
  }
  static void Split(const PreviewTexture* t, const Vertex& a, const Vertex& b, const Vertex& c,
                    std::vector<SDL_Vertex>& out, int depth) {
    // Untextured triangles have no texel span and pass through whole. The depth limit caps one
    // triangle at 2^8 = 256 pieces, however large its uv range.
    if (t != nullptr && depth < 8) {
      const float ab = Span(t, a, b), bc = Span(t, b, c), ca = Span(t, c, a);
      // An edge of exactly 400 is left alone; one of 1080 is halved to 540 and then to 270.
      if (std::max({ab, bc, ca}) > 400.0f) {
        // On a tie ab goes first, then bc. In each branch the midpoint replaces one corner in
        // place, so both halves keep the winding of the original.
        if (ab >= bc && ab >= ca) {
          const Vertex m = Mid(a, b);
          Split(t, a, m, c, out, depth + 1);
          Split(t, m, b, c, out, depth + 1);
        } else if (bc >= ca) {
          const Vertex m = Mid(b, c);
          Split(t, a, b, m, out, depth + 1);
          Split(t, a, m, c, out, depth + 1);
        } else {
          const Vertex m = Mid(c, a);
          Split(t, a, b, m, out, depth + 1);
          Split(t, m, b, c, out, depth + 1);
        }
        return;
      }
    }
    for (const Vertex* x : {&a, &b, &c})
      out.push_back({{x->pos.x, x->pos.y},
                     {Byte(x->color.r), Byte(x->color.g), Byte(x->color.b), Byte(x->color.a)},
                     {x->uv.x, x->uv.y}});
  }
  // Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
  static Uint8 Byte(float v) { return static_cast<Uint8>(v <= 0 ? 0 : (v >= 1 ? 255 : v * 255.0f + 0.5f)); }
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<std::shared_ptr<PreviewTexture>> textures_;
};

}  // namespace ls::test
