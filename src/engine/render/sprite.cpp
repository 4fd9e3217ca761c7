#include "engine/render/sprite.hpp"

#include "engine/core/log.hpp"
#include "engine/render/image_loader.hpp"
#include "engine/render/texture_cache.hpp"

namespace ls {

Vec2 Sprite::PixelSize() const {
  if (rectSize.x > 0.0f && rectSize.y > 0.0f) return rectSize;
  if (texture) return {static_cast<float>(texture->width), static_cast<float>(texture->height)};
  return {};
}

Vec2 Sprite::LocalMin() const {
  const Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y};
}

Vec2 Sprite::UvMin() const {
  if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0};
  return {rectPosition.x / static_cast<float>(texture->width),
          rectPosition.y / static_cast<float>(texture->height)};
}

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
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = cache.CreateFromSurface(surface);
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit * scale;
  if (IsSvgPath(path)) {
    sprite->sourcePixelsPerUnit = pixelsPerUnit;
    sprite->rasterScale = scale;
  }
  // The mask shape: opaque where alpha reaches 0.2, as sprite masks cut by default.
  const std::vector<Vec2> hull = OpaqueHull(surface, 51);
  SDL_FreeSurface(surface);
  if (!sprite->texture) return nullptr;
  const Vec2 lo = sprite->LocalMin();
  const float h = sprite->PixelSize().y;
  for (Vec2 p : hull)
    sprite->outline.push_back({lo.x + p.x / sprite->pixelsPerUnit, lo.y + (h - p.y) / sprite->pixelsPerUnit});
  // A sprite with no opaque pixel keeps an empty outline: as a mask it reveals nothing.
  return sprite;
}

}  // namespace ls
