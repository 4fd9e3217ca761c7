// ButtonView: how the built-in player sees one UI button — where it is on the screen and whether
// a tap there would reach it. The rectangle is the UI's own screen rect of the button's
// RectTransform (UiSystem::ScreenRectOf); "tappable" means
// the button's object is active, the button is interactable, and the UI's own hit test at the
// rectangle's centre lands on this button (nothing covers it: no screen transition, no popup).
// Screen pixels, origin at the bottom-left, as the pointer takes them. Engine-only.
#pragma once

#include <optional>

#include "engine/core/math.hpp"

namespace ls {
class Button;
class UiSystem;
}  // namespace ls

namespace ls::autoplay {

struct ScreenBox {
  float x = 0, y = 0, w = 0, h = 0;
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// The axis-aligned screen box around the button's rectangle, or nothing for an inactive button.
std::optional<ScreenBox> ScreenBoxOf(const UiSystem& ui, const Button& button);
// The button's box when a tap at its centre would press it, else nothing.
std::optional<ScreenBox> TappableBox(const UiSystem& ui, const Button& button);

}  // namespace ls::autoplay
