/*
 * Finds a button's screen box and tells whether a tap at its centre would press it. TappableBox
 * builds on ScreenBoxOf, then uses the UI's own raycast to find which button takes the press.
 */
#include "autoplay/button_view.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace ls::autoplay {

std::optional<ScreenBox> ScreenBoxOf(const UiSystem& ui, const Button& button) {
  if (!button.isActiveAndEnabled()) return std::nullopt;
  const auto* rt = dynamic_cast<const RectTransform*>(&button.transform());
  if (rt == nullptr) return std::nullopt;
  const Rect r = ui.ScreenRectOf(*rt);
  if (r.width < 1.0f || r.height < 1.0f) return std::nullopt;  // scaled to nothing
  return ScreenBox{r.x, r.y, r.width, r.height};
}

std::optional<ScreenBox> TappableBox(const UiSystem& ui, const Button& button) {
  if (!button.interactable) return std::nullopt;
  const std::optional<ScreenBox> box = ScreenBoxOf(ui, button);
  if (!box) return std::nullopt;
  const Vec2 size = ui.screenSize();
  const Vec2 c = box->Center();
  if (c.x < 0.0f || c.y < 0.0f || c.x > size.x || c.y > size.y) return std::nullopt;  // off the glass
  const Graphic* hit = ui.Raycast(c);
  if (hit == nullptr) return std::nullopt;
  // The button that would take the press: the nearest enabled one at or above the graphic.
  const Button* taker = hit->gameObject().GetComponentInParent<Button>();
  // A disabled button does not take the press, so the search resumes from its parent; starting at
  // the same object would find the same button forever.
  while (taker != nullptr && !taker->enabled()) {
    const Transform* up = taker->transform().parent();
    taker = up != nullptr ? up->gameObject().GetComponentInParent<Button>() : nullptr;
  }
  // Another button nested in this one at its centre, or lying over it, takes the tap itself and
  // makes this one untappable.
  if (taker != &button) return std::nullopt;
  return box;
}

}  // namespace ls::autoplay
