#include "engine/render/render_backend.hpp"

#include <SDL2/SDL_image.h>

#include <cmath>

namespace ls {

SDL_Surface* RenderBackend::ReadFrame() const {
  SDL_Renderer* r = renderer();
  SDL_RenderFlush(r);
  SDL_Rect vp{};
  SDL_RenderGetViewport(r, &vp);
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(r, &sx, &sy);
  const int w = static_cast<int>(std::lround(static_cast<float>(vp.w) * sx));
  const int h = static_cast<int>(std::lround(static_cast<float>(vp.h) * sy));
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) return nullptr;
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool RenderBackend::SavePng(const std::string& path, std::string* why) const {
  SDL_Surface* s = ReadFrame();
  if (s == nullptr) {
    *why = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) *why = std::string("cannot write '") + path + "': " + IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create(int width, int height, std::string* why) {
  if (width <= 0 || height <= 0) {
    *why = "screen size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive";
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) {
    *why = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
           " surface: " + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (r == nullptr) {
    *why = std::string("cannot make the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::unique_ptr<OffscreenBackend>(new OffscreenBackend(s, r));
}

OffscreenBackend::OffscreenBackend(SDL_Surface* s, SDL_Renderer* r)
    : surface_(s), renderer_(r), target_(r, s->w, s->h) {}

OffscreenBackend::~OffscreenBackend() {
  MarkDead();
  target_.ReleaseBakedCopies();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void OffscreenBackend::Present() { SDL_RenderFlush(renderer_); }

SDL_Color OffscreenBackend::PixelAt(int x, int y) const {
  SDL_RenderFlush(renderer_);
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  const auto* row =
      static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
  uint32_t px = 0;
  SDL_memcpy(&px, row + static_cast<ptrdiff_t>(x) * 4, 4);
  SDL_Color c{};
  SDL_GetRGBA(px, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace ls
