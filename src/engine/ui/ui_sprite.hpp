// UiSprite: what an Image draws — a rectangle of a texture, its pixel density and its 9-slice
// borders. The render module's sprite loader fills these; the UI only reads them.
// NOTE: a UI-side record until the render module's Sprite lands; Image uses it through this alias.
#pragma once

#include <memory>
#include <string>

#include "engine/render/renderable.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ls {

struct SpriteBorder {
  float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;  // texture pixels
  bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

struct UiSprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                     // texture pixels, origin top-left; empty = the whole texture
  float pixelsPerUnit = 100.0f;  // a 100-pixel-per-unit sprite shows 1:1 on a reference canvas
  SpriteBorder border;

  Rect PixelRect() const {
    if (rect.width > 0.0f && rect.height > 0.0f) return rect;
    return texture ? Rect{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)}
                   : Rect{};
  }
};

using SpriteRef = std::shared_ptr<const UiSprite>;

}  // namespace ls
