// The UI tween shortcuts the game uses, built on Tweens::To: each targets its component, so
// kill-by-target reaches it and the tween dies with the component.
#pragma once

#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace ls::game {

inline Tweener<float>& DOFade(Graphic& g, float end, float duration) {
  return Tweens::To(
      g, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float a) { x.color.a = a; }, end, duration,
      "DOFade");
}
inline Tweener<float>& DOFade(CanvasGroup& g, float end, float duration) {
  return Tweens::To(
      g, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float a) { x.alpha = a; }, end, duration,
      "DOFade");
}
inline Tweener<float>& DOFillAmount(Image& img, float end, float duration) {
  return Tweens::To(
      img, [](Image& x) { return x.fillAmount; }, [](Image& x, float f) { x.fillAmount = f; }, end, duration,
      "DOFillAmount");
}
inline Tweener<Vec2>& DOAnchorPos(RectTransform& rt, Vec2 end, float duration) {
  return Tweens::To(
      rt, [](RectTransform& x) { return x.anchoredPosition(); },
      [](RectTransform& x, Vec2 v) { x.set_anchoredPosition(v); }, end, duration, "DOAnchorPos");
}
inline Tweener<float>& DOAnchorPosX(RectTransform& rt, float end, float duration) {
  return Tweens::To(
      rt, [](RectTransform& x) { return x.anchoredPosition().x; },
      [](RectTransform& x, float v) { x.set_anchoredPosition({v, x.anchoredPosition().y}); }, end, duration,
      "DOAnchorPosX");
}
inline Tweener<float>& DOAnchorPosY(RectTransform& rt, float end, float duration) {
  return Tweens::To(
      rt, [](RectTransform& x) { return x.anchoredPosition().y; },
      [](RectTransform& x, float v) { x.set_anchoredPosition({x.anchoredPosition().x, v}); }, end, duration,
      "DOAnchorPosY");
}

// The RectTransform of a UI object (every UI object has one).
inline RectTransform& RectOf(GameObject& go) { return go.UseTransform<RectTransform>(); }
inline RectTransform& RectOf(Component& c) { return RectOf(c.gameObject()); }

}  // namespace ls::game
