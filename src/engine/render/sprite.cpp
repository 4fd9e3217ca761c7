/*
 * Builds sprites over existing textures or from image files, and derives their world size, corner
 * and UVs from the pixel rect, pivot and density. A file sprite is either filled at once or, for
 * an SVG, handed out with its size and a PendingPixels attached. The first Realise() then runs
 * that object, which takes the job's pixels, makes the texture and sets the outline. Both routes
 * share NewFileSprite and SetOutline, so density and hull are worked out alike.
 */
#include "engine/render/sprite.hpp"

#include "engine/core/log.hpp"
#include "engine/render/image_loader.hpp"
#include "engine/render/raster_job.hpp"
#include "engine/render/svg_baked.hpp"
#include "engine/render/texture_cache.hpp"

namespace ls {

// Returns at once unless the target still holds this very object, so a second call does nothing.
void PendingPixels::Run() {
  if (target == nullptr || target->pending.get() != this) return;
  // Keep this alive while it runs: the sprite lets go of it first, so a reader inside `fill`
  // finds the sprite realised instead of running it again.
  const std::shared_ptr<PendingPixels> self = target->pending;
  target->pending.reset();
  auto work = std::move(fill);
  fill = nullptr;
  if (work) work(*target);
}

bool PendingPixels::ready() const { return job == nullptr || job->done(); }

// Both sides of rectSize must be positive for it to count; otherwise the whole texture is the
// rect, and without a texture the size is zero.
Vec2 Sprite::PixelSize() const {
  if (rectSize.x > 0.0f && rectSize.y > 0.0f) return rectSize;
  if (texture) return {static_cast<float>(texture->width), static_cast<float>(texture->height)};
  return {};
}

// With a 200x100 pixel rect, density 100 and a centred pivot, size() is 2x1 and the corner lands
// at (-1, -0.5).
Vec2 Sprite::LocalMin() const {
  const Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y};
}

Vec2 Sprite::UvMin() const {
  if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0};
  return {rectPosition.x / static_cast<float>(texture->width),
          rectPosition.y / static_cast<float>(texture->height)};
}

// A 64-pixel-wide rect at x 64 in a 256-pixel texture spans u 0.25 to 0.5. Without a usable
// texture the two corners fall back to the full 0 to 1 range.
Vec2 Sprite::UvMax() const {
  if (!texture || texture->width <= 0 || texture->height <= 0) return {1, 1};
  const Vec2 p = PixelSize();
  return {(rectPosition.x + p.x) / static_cast<float>(texture->width),
          (rectPosition.y + p.y) / static_cast<float>(texture->height)};
}

namespace {

std::vector<Vec2> RectOutline(const Sprite& s) {
  const Vec2 lo = s.LocalMin(), hi = lo + s.size();
  return {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
}

}  // namespace

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  // A zero, negative or NaN density becomes 100, so the outline below is not divided by zero.
  s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  s->pivot = pivot;
  s->outline = RectOutline(*s);
  return s;
}

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, Vec2 rectPosition, Vec2 rectSize,
                                   float pixelsPerUnit, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->rectPosition = rectPosition;
  s->rectSize = rectSize;
  s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  s->pivot = pivot;
  s->outline = RectOutline(*s);
  return s;
}

namespace {

// The outline from the hull of the opaque pixels (surface pixels, y down).
void SetOutline(Sprite& sprite, const std::vector<Vec2>& hull) {
  // Hull points count down from the top edge, local units up from the bottom, hence h - p.y. For a
  // 100-pixel-high sprite at density 100 with a centred pivot, p.y 0 gives 0.5 and p.y 100 gives
  // -0.5.
  const Vec2 lo = sprite.LocalMin();
  const float h = sprite.PixelSize().y;
  sprite.outline.clear();
  for (Vec2 p : hull)
    sprite.outline.push_back({lo.x + p.x / sprite.pixelsPerUnit, lo.y + (h - p.y) / sprite.pixelsPerUnit});
  // A sprite with no opaque pixel keeps an empty outline: as a mask it reveals nothing.
}

// Gives `sprite` (name, pivot and density already set) the texture and outline of `surface`.
bool FillFromSurface(TextureCache& cache, Sprite& sprite, SDL_Surface* surface) {
  sprite.texture = cache.CreateFromSurface(surface);
  // The mask shape: opaque where alpha reaches 0.2, as sprite masks cut by default.
  const std::vector<Vec2> hull = OpaqueHull(surface, 51);
  // SetOutline needs the texture in place: while rectSize is zero, the height it flips by is the
  // texture's.
  if (!sprite.texture) return false;
  SetOutline(sprite, hull);
  return true;
}

std::shared_ptr<Sprite> NewFileSprite(const std::string& path, float pixelsPerUnit, Vec2 pivot, float scale) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->pivot = pivot;
  // Scaling the density with the raster keeps the world size: a 64-pixel SVG at density 100 and
  // scale 2 has 128 texels at 200 per unit, still 0.64 units.
  sprite->pixelsPerUnit = pixelsPerUnit * scale;
  if (IsSvgPath(path)) {
    sprite->sourcePixelsPerUnit = pixelsPerUnit;
    sprite->rasterScale = scale;
  }
  return sprite;
}

}  // namespace

std::shared_ptr<Sprite> LoadSpriteFile(TextureCache& cache, const std::string& path, float pixelsPerUnit,
                                       Vec2 pivot, float rasterScale) {
  if (!(pixelsPerUnit > 0.0f)) {
    cache.log().Error("Render: sprite '" + path + "' needs a positive pixelsPerUnit");
    return nullptr;
  }
  const float scale = IsSvgPath(path) ? rasterScale : 1.0f;
  std::string why;
  SDL_Surface* surface = cache.LoadSurface(path, scale, &why);
  if (surface == nullptr) {
    cache.log().Error("Render: cannot load sprite '" + path + "': " + why);
    return nullptr;
  }
  std::shared_ptr<Sprite> sprite = NewFileSprite(path, pixelsPerUnit, pivot, scale);
  const bool ok = FillFromSurface(cache, *sprite, surface);
  SDL_FreeSurface(surface);
  return ok ? sprite : nullptr;
}

std::shared_ptr<Sprite> RequestSpriteFile(TextureCache& cache, const std::string& path, float pixelsPerUnit,
                                          Vec2 pivot, float rasterScale) {
  if (!IsSvgPath(path)) return LoadSpriteFile(cache, path, pixelsPerUnit, pivot, rasterScale);
  if (!(pixelsPerUnit > 0.0f)) {
    cache.log().Error("Render: sprite '" + path + "' needs a positive pixelsPerUnit");
    return nullptr;
  }
  std::string why;
  Vec2 own;
  if (!SvgSize(path, &own, &why, cache.diskCache())) {
    cache.log().Error("Render: cannot load sprite '" + path + "': " + why);
    return nullptr;
  }
  std::shared_ptr<Sprite> sprite = NewFileSprite(path, pixelsPerUnit, pivot, rasterScale);
  // The size the rasteriser will make, so layout and hit shapes need no pixels.
  sprite->rectSize = {
      static_cast<float>(RasterExtent(static_cast<double>(own.x), static_cast<double>(rasterScale))),
      static_cast<float>(RasterExtent(static_cast<double>(own.y), static_cast<double>(rasterScale)))};
  auto pending = std::make_shared<PendingPixels>();
  // A plain pointer, since the sprite owns the pending object and a shared one would form a cycle.
  pending->target = sprite.get();
  // Captures copies and a share of the disk cache, nothing of the sprite or the texture cache, so
  // it can run on a worker thread.
  pending->job = std::make_shared<RasterJob>([path, rasterScale, disk = cache.sharedDiskCache()] {
    return MakeSpritePixels(path, rasterScale, disk.get());
  });
  // The cache is held by bare pointer, so `alive` must be checked before cachePtr is used.
  pending->fill = [cachePtr = &cache, alive = cache.lifetime(), job = pending->job, path](Sprite& s) {
    SpritePixels px = job->Take();
    if (alive.expired()) return;  // the renderer is gone: nothing to draw with
    if (!px.note.empty()) cachePtr->log().Warning("Render: " + px.note);
    if (px.argb == nullptr) {
      cachePtr->log().Error("Render: cannot load sprite '" + path + "': " + px.error);
      return;
    }
    if (px.argb->w != static_cast<int>(s.rectSize.x) || px.argb->h != static_cast<int>(s.rectSize.y)) {
      cachePtr->log().Error("Render: sprite '" + path + "' was rasterised at " + std::to_string(px.argb->w) +
                            "x" + std::to_string(px.argb->h) + " pixels, not the size its SVG gives");
      // Corrected before SetOutline, which flips the hull by this height.
      s.rectSize = {static_cast<float>(px.argb->w), static_cast<float>(px.argb->h)};
    }
    s.texture = cachePtr->CreateFromArgb(px.argb, px.opaque);
    if (!s.texture) return;
    SetOutline(s, px.hull);
  };
  sprite->pending = std::move(pending);
  return sprite;
}

}  // namespace ls
