// Sprite: an image asset — a rectangle of a texture, how many texture pixels make one world unit,
// and the pivot the sprite is placed by. Its world size does not depend on the raster scale: an
// SVG rasterised twice as large has twice the pixelsPerUnit. Sprites are shared, immutable values
// (SpritePtr); load them through RenderSystem::LoadSprite, which caches by path and scale.
// `outline` is the convex hull of the sprite's opaque pixels in local units (pivot at the origin,
// y up): SpriteMask clips with it.
// A sprite may come before its pixels (RenderSystem::RequestSprite): its size, pivot and density
// are known at once, `texture` and `outline` only after Realise(). Whoever reads those two calls
// Realise() first; for a sprite that has its pixels it returns at once. Game thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/renderable.hpp"

namespace ls {

class TextureCache;
struct Sprite;
struct SpritePixels;
template <class T>
class OnceJob;

// The pixels a sprite is still waiting for: `job` makes them (on any thread, raster_job.hpp) and
// `fill` turns them into `target`'s texture and outline on the game thread, once.
struct PendingPixels {
  Sprite* target = nullptr;  // the sprite that owns this
  std::shared_ptr<OnceJob<SpritePixels>> job;
  std::function<void(Sprite&)> fill;
  bool queued = false;  // on a worker thread's queue (else made by whoever reads first)
  void Run();
  // The job has made the pixels: Run() would not wait.
  bool ready() const;
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Vec2 rectPosition{};           // texture pixels, origin top-left
  Vec2 rectSize{};               // texture pixels; zero = the whole texture
  Vec2 pivot{0.5f, 0.5f};        // over the rect, 0..1, origin bottom-left
  float pixelsPerUnit = 100.0f;  // texture pixels per world unit
  std::vector<Vec2> outline;     // local units, counter-clockwise
  // For an SVG loaded from its file: the pixels per unit it was authored at and the raster scale
  // of this copy (texture pixels per image pixel), so the render system can rasterise it again for
  // a closer camera. Zero for anything else (PNGs, sprites made from pixels).
  float sourcePixelsPerUnit = 0.0f;
  float rasterScale = 1.0f;
  // Set while the pixels are still to come (see above).
  std::shared_ptr<PendingPixels> pending;

  // Makes `texture` and `outline` ready (a sprite whose pixels cannot be made keeps no texture).
  const Sprite& Realise() const {
    if (pending) pending->Run();
    return *this;
  }
  bool realised() const { return !pending; }

  Vec2 PixelSize() const;
  Vec2 size() const { return PixelSize() / pixelsPerUnit; }  // world units
  // The rect's bottom-left corner in local units (pivot at the origin).
  Vec2 LocalMin() const;
  // UVs of the rect's top-left and bottom-right corners.
  Vec2 UvMin() const;
  Vec2 UvMax() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite over a whole texture; its outline is the rectangle.
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                   Vec2 pivot = {0.5f, 0.5f});

// A sprite over part of a texture (an atlas cell): `rectPosition` / `rectSize` in texture pixels
// from the top-left. Its outline is the rectangle.
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, Vec2 rectPosition, Vec2 rectSize,
                                   float pixelsPerUnit, Vec2 pivot = {0.5f, 0.5f});

// Loads a PNG or SVG as a sprite. `pixelsPerUnit` counts the image's own pixels (an SVG's width
// attribute); `rasterScale` rasterises an SVG larger or smaller (texture pixels per image pixel).
// Null (and a log line naming the file) when the image cannot be read.
std::shared_ptr<Sprite> LoadSpriteFile(TextureCache& cache, const std::string& path, float pixelsPerUnit,
                                       Vec2 pivot, float rasterScale);
// The same sprite with its pixels to come: its size is the image's at `rasterScale` (from the SVG's
// size; a PNG is loaded at once). Its pixels are made by `pending->job` (through the cache's disk
// cache), which the caller may queue on a worker thread (then it sets `pending->queued`) or leave
// to whoever reads them first; Realise() makes the texture through `cache` (a sprite realised
// after the cache is gone keeps no texture). Null (and a log line) when the file cannot be read.
std::shared_ptr<Sprite> RequestSpriteFile(TextureCache& cache, const std::string& path, float pixelsPerUnit,
                                          Vec2 pivot, float rasterScale);

}  // namespace ls
