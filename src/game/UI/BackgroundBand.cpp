#include "game/UI/BackgroundBand.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace ls::game {

float BackgroundBand::TopInset() const {
  const auto* parent = dynamic_cast<const RectTransform*>(transform().parent());
  if (parent == nullptr) return 0.0f;
  const Canvas* root = nullptr;
  for (const Transform* t = parent; t != nullptr; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  const RectTransform* canvasRect = root != nullptr ? root->rectTransform() : nullptr;
  if (canvasRect == nullptr) return 0.0f;
  // The pictures' middle is the reference screen's height, centred on the canvas.
  const Rect screen = canvasRect->rect();
  const float middleTop = std::min(screen.max().y, screen.center().y + root->referenceResolution.y * 0.5f);
  const Vec2 world = canvasRect->TransformPoint({screen.center().x, middleTop});
  const float top = parent->InverseTransformPoint(world).y;
  return std::max(0.0f, parent->rect().max().y - top);
}

void BackgroundBand::Apply() {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (rt == nullptr) return;
  const float inset = TopInset();
  // Pivot in the middle: with no inset the band's own matrix is the identity, so what it holds is
  // placed to the last bit as it would be without the band.
  const Vec2 position{0.0f, -inset * 0.5f}, size{0.0f, -inset};
  if (rt->anchorMin() == Vec2{0, 0} && rt->anchorMax() == Vec2{1, 1} && rt->pivot() == Vec2{0.5f, 0.5f} &&
      rt->anchoredPosition() == position && rt->sizeDelta() == size)
    return;
  rt->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, position, size);
}

}  // namespace ls::game
