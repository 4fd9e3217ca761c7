// The sprite type the UI shows: the render module's Sprite (a texture rectangle with its pixel
// density), shared and immutable. SpriteRef is the name game code uses for it in sprite lists;
// SpriteBorder is the nine-slice border an Image cuts a sprite by.
#pragma once

#include "engine/render/sprite.hpp"

namespace ls {

using SpriteRef = SpritePtr;

// Nine-slice borders in canvas units at the sprite's native size (an SVG's own pixels for a
// 100-pixel-per-unit sprite).
struct SpriteBorder {
  float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
  bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
  constexpr bool operator==(const SpriteBorder&) const = default;
};

}  // namespace ls
