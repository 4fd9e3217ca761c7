#include "engine/render/render_backend.hpp"

#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace ls {

namespace {

// An SDL stream that appends what is written to a string: the picture is encoded in memory and
// then written with every error checked (SDL's file streams let a full disk pass as success).
SDL_RWops* MemoryWriter(std::string* out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = out;
  rw->size = [](SDL_RWops* c) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    const auto size = static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t n) -> size_t {
    static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(data), size * n);
    return n;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

bool WritePngFile(const std::string& path, const std::string& png, std::string* why) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    *why = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
  int err = ok ? 0 : errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok) return true;
  *why = "cannot write '" + path + "': " + std::strerror(err);
  // A torn picture is worse than none (never a device or a link: only a file this wrote).
  std::error_code ec;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)))
    std::filesystem::remove(path, ec);
  errno = err;  // the caller tells failures apart by it
  return false;
}

}  // namespace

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
  // The area is named, never left to SDL: at a scale that is not a whole number SDL's own
  // rounding of the viewport can come out a row or a column larger than `w` x `h`, and it would
  // write past the surface. SDL reads at most this rect.
  const SDL_Rect area{static_cast<int>(std::lround(static_cast<float>(vp.x) * sx)),
                      static_cast<int>(std::lround(static_cast<float>(vp.y) * sy)), w, h};
  if (SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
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
  std::string png;
  const bool encoded = IMG_SavePNG_RW(s, MemoryWriter(&png), 1) == 0;
  SDL_FreeSurface(s);
  if (!encoded) {
    *why = std::string("cannot encode '") + path + "': " + IMG_GetError();
    return false;
  }
  return WritePngFile(path, png, why);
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
