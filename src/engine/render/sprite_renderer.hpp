// SpriteRenderer: draws a sprite at its transform — the sprite's rect, sized by its
// pixelsPerUnit, placed by its pivot, tinted by `color` (alpha included), mirrored about the
// pivot by flipX / flipY. With a mask interaction it is clipped by the active SpriteMasks (see
// sprite_mask.hpp). Scene files may name the image in `spritePath` instead of setting `sprite`;
// it is loaded through the render system on first draw. Drawn larger than it was rasterised for
// (a camera zoomed into a close-up), an SVG sprite is drawn from a copy rasterised for that size
// (RenderSystem::SpriteForDensity), so close-ups stay sharp.
#pragma once

#include <string>

#include "engine/render/renderable.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_mask.hpp"

namespace ls {

class SpriteRenderer : public ComponentT<SpriteRenderer, Renderable> {
 public:
  SpritePtr sprite;
  std::string spritePath;
  float pixelsPerUnit = 100.0f;  // used when loading spritePath
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  // The sprite, loading spritePath when needed (null when there is none or it failed to load).
  const Sprite* GetSprite();
  // The sprite's size in local units (zero without a sprite).
  Vec2 size();
  // The four corners of the drawn quad in world units (bottom-left, bottom-right, top-right,
  // top-left before flipping); false without a sprite.
  bool WorldCorners(Vec2 out[4]);

  void Draw(RenderContext& ctx) override;
  // The sprite the last frame drew: `sprite`, or its copy rasterised for a closer camera.
  const SpritePtr& drawnSprite() const { return drawn_; }

 private:
  SpritePtr drawn_;
};

}  // namespace ls
