// SpriteMask: an invisible shape that sprite renderers with a mask interaction are clipped by.
// The shape is the convex hull of the mask sprite's opaque pixels (alpha >= 0.2), placed by the
// mask's transform; a concave sprite masks as its hull. Masks are exact geometry cuts, not
// per-pixel alpha: a sprite renderer's quad is clipped against the hull in screen pixels, so
// both backends give the same picture and no render target is needed.
// Which renderers a mask affects: every masked renderer, unless isCustomRangeActive, then those
// whose (sortingLayer, sortingOrder) lies above back… and up to front… (back exclusive, front
// inclusive). VisibleInsideMask shows the parts inside any affecting mask; VisibleOutsideMask
// the parts outside all of them. Overlapping masks draw the overlap of an inside sprite twice.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/sprite.hpp"

namespace ls {

class Renderable;

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class SpriteMask : public ComponentT<SpriteMask> {
 public:
  SpritePtr sprite;
  // Loaded on first use when `sprite` is empty (scene files name the file).
  std::string spritePath;
  float pixelsPerUnit = 100.0f;
  bool isCustomRangeActive = false;
  int frontSortingLayer = 0;
  int frontSortingOrder = 0;
  int backSortingLayer = 0;
  int backSortingOrder = 0;

  // The sprite, loading spritePath through the render system when needed.
  const Sprite* GetSprite();
  // The mask's shape in world units (empty without a sprite).
  std::vector<Vec2> WorldOutline();
  bool Affects(const Renderable& r) const;
  bool WantsUpdate() const override { return false; }
};

}  // namespace ls
