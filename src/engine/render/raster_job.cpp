/*
 * Loads an image, takes its opaque hull, converts it to ARGB8888 and hands the result over in a
 * move-only holder that frees its surface.
 */
#include "engine/render/raster_job.hpp"

#include "engine/render/image_loader.hpp"
#include "engine/render/texture_cache.hpp"

namespace ls {

// Frees the surface held so far and empties the source, so each surface is freed once. The move
// constructor relies on `argb` starting as null.
SpritePixels& SpritePixels::operator=(SpritePixels&& o) noexcept {
  if (this != &o) {
    if (argb != nullptr) SDL_FreeSurface(argb);
    argb = o.argb;
    o.argb = nullptr;
    opaque = o.opaque;
    hull = std::move(o.hull);
    error = std::move(o.error);
    note = std::move(o.note);
  }
  return *this;
}

SpritePixels::~SpritePixels() {
  if (argb != nullptr) SDL_FreeSurface(argb);
}

SpritePixels MakeSpritePixels(const std::string& path, float scale, RasterDiskCache* disk) {
  SpritePixels out;
  SDL_Surface* rgba = LoadImageSurface(path, IsSvgPath(path) ? scale : 1.0f, &out.error, disk, &out.note);
  if (rgba == nullptr) return out;
  // The mask shape: opaque where alpha reaches 0.2, as sprite masks cut by default.
  out.hull = OpaqueHull(rgba, 51);
  out.argb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rgba);
  // The hull is already filled here, so success is judged by `argb` alone.
  if (out.argb == nullptr) {
    out.error = std::string("cannot convert the pixels: ") + SDL_GetError();
    return out;
  }
  out.opaque = AllOpaqueArgb(out.argb);
  return out;
}

}  // namespace ls
