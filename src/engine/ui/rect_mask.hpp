// RectMask: clips every graphic of its object's subtree to its rect, less `padding` on each side.
// The clip is the rect's box on the screen (its corners' bounds, so a rotated mask clips to the box
// around it); nested masks clip to their overlap. A clipped part is neither drawn nor hit: a press
// outside the clip passes to whatever lies behind. A mask with no rect (a plain Transform) clips
// nothing.
#pragma once

#include "engine/core/component.hpp"

namespace ls {

// Insets of a rect's four sides, in the rect's own units.
struct RectPadding {
  float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
  constexpr bool operator==(const RectPadding&) const = default;
};

class RectMask : public ComponentT<RectMask> {
 public:
  RectPadding padding;

  bool WantsUpdate() const override { return false; }
};

}  // namespace ls
