// Image: a UI graphic that shows a sprite (or a flat colour when it has none) over its rect.
// Types:
//  - Simple: the sprite stretched over the rect (or fitted inside it with preserveAspect);
//  - Sliced: nine-slice by `border` (in canvas units at the sprite's native size, i.e. the SVG's
//    own pixels for a 100-pixel-per-unit sprite), so rounded corners keep their shape at any size
//    (borders shrink evenly when the rect is smaller than they are);
//  - Filled: only the part given by fillAmount (0..1) shows, grown by fillMethod from fillOrigin:
//    Horizontal (origin Left/Right), Vertical (Bottom/Top), Radial360 (Bottom/Right/Top/Left, a
//    sweep around the centre, clockwise or not). Radial angles are measured on the rect's own
//    square-normalised shape, so a quarter fill always reaches a corner-to-corner quarter.
// SetNativeSize sizes the rect to the sprite's pixels (scaled by 100 / pixelsPerUnit).
#pragma once

#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace ls {

class Image : public ComponentT<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin360 { Bottom, Right, Top, Left };

  SpriteRef sprite;
  SpriteBorder border;  // Sliced only
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // an OriginHorizontal, OriginVertical or Origin360 value as an int
  bool fillClockwise = true;
  float fillAmount = 1.0f;  // read clamped to 0..1
  bool preserveAspect = false;
  bool fillCenter = true;  // Sliced: draw the middle cell
  float pixelsPerUnitMultiplier = 1.0f;

  void BuildMesh(UiMesh& out) override;
  void SetNativeSize() override;
  // The sprite's size in canvas units at its native density (zero without a sprite).
  Vec2 NativeSize() const;
  // The rect the sprite actually covers after preserveAspect.
  Rect DrawRect() const;
};

}  // namespace ls
