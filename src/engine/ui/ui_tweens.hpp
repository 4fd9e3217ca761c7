// Tween shortcuts for the UI components (the tween module does not know the UI). Each tween's
// target is the component it writes, so Tweens::Kill(component) finds it and it dies with the
// component, without OnComplete.
//   Tweens::DOAnchorPosY(*stepHolder, -380, 0.5f);
//   Tweens::DOFillAmount(*progress, 0.6f, 0.5f);
//   Tweens::DOFade(*group, 1.0f, 0.3f).SetEase(Ease::OutQuad);
#pragma once

#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace ls::Tweens {

inline Tweener<float>& DOFade(CanvasGroup& g, float end, float duration) {
  return To(
      g, [](CanvasGroup& c) { return c.alpha; }, [](CanvasGroup& c, float a) { c.alpha = a; }, end, duration,
      "DOFade");
}
// The colour's alpha only, on any graphic (Image, Text).
inline Tweener<float>& DOFade(Graphic& g, float end, float duration) {
  return To(
      g, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float a) { x.color.a = a; }, end, duration,
      "DOFade");
}
inline Tweener<Color>& DOColor(Graphic& g, Color end, float duration) {
  return To(
      g, [](Graphic& x) { return x.color; }, [](Graphic& x, Color c) { x.color = c; }, end, duration,
      "DOColor");
}
inline Tweener<float>& DOFillAmount(Image& i, float end, float duration) {
  return To(
      i, [](Image& x) { return x.fillAmount; }, [](Image& x, float v) { x.fillAmount = v; }, end, duration,
      "DOFillAmount");
}
inline Tweener<Vec2>& DOAnchorPos(RectTransform& r, Vec2 end, float duration) {
  return To(
      r, [](RectTransform& x) { return x.anchoredPosition(); },
      [](RectTransform& x, Vec2 p) { x.set_anchoredPosition(p); }, end, duration, "DOAnchorPos");
}
// One axis; the other is read live on every tick.
inline Tweener<float>& DOAnchorPosX(RectTransform& r, float end, float duration) {
  return To(
      r, [](RectTransform& x) { return x.anchoredPosition().x; },
      [](RectTransform& x, float v) {
        x.set_anchoredPosition({v, x.anchoredPosition().y});
      },
      end, duration, "DOAnchorPosX");
}
inline Tweener<float>& DOAnchorPosY(RectTransform& r, float end, float duration) {
  return To(
      r, [](RectTransform& x) { return x.anchoredPosition().y; },
      [](RectTransform& x, float v) {
        x.set_anchoredPosition({x.anchoredPosition().x, v});
      },
      end, duration, "DOAnchorPosY");
}
inline Tweener<Vec2>& DOSizeDelta(RectTransform& r, Vec2 end, float duration) {
  return To(
      r, [](RectTransform& x) { return x.sizeDelta(); }, [](RectTransform& x, Vec2 s) { x.set_sizeDelta(s); },
      end, duration, "DOSizeDelta");
}

}  // namespace ls::Tweens
