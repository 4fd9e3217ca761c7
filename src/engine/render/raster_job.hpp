// RasterJob: the making of one requested sprite's pixels (read from the raster disk cache or
// rasterised from its SVG), run exactly once (once_job.hpp) by whichever thread comes first: the
// RasterWorker picking it off its queue, or the game thread that needs the pixels now (a first
// draw). Everything that needs no renderer happens in the job: the pixels in the texture
// format, whether they are all opaque and the hull of the opaque ones, so the game thread only
// makes the texture. The job's function owns everything it reads (path, scale, the disk cache by
// shared pointer), since it may run after the render system that queued it is gone.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/once_job.hpp"

namespace ls {

class RasterDiskCache;

struct SpritePixels {
  SpritePixels() = default;
  SpritePixels(SpritePixels&& o) noexcept { *this = std::move(o); }
  SpritePixels& operator=(SpritePixels&& o) noexcept;
  SpritePixels(const SpritePixels&) = delete;
  SpritePixels& operator=(const SpritePixels&) = delete;
  ~SpritePixels();

  SDL_Surface* argb = nullptr;  // ARGB8888, the textures' format; null when it failed (see error)
  bool opaque = false;          // every pixel fully opaque
  std::vector<Vec2> hull;       // convex hull of the pixels with alpha >= 51, surface pixels
  std::string error;            // why there are no pixels
  std::string note;             // for the log: a cache entry rebuilt or not written
};

// The pixels of an image file at `scale` (SVGs; bitmaps at their own size), through `disk`.
SpritePixels MakeSpritePixels(const std::string& path, float scale, RasterDiskCache* disk);

using RasterJob = OnceJob<SpritePixels>;
using RasterWorker = JobThread;

}  // namespace ls
