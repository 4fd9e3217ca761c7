// NoAdsToShow: the short "no advert to show" notice. ShowNoAdsPopup creates the notice from its
// template under this object (once: a request while it shows restarts it from its current alpha
// and height), fades it in while its label rises from anchored y -100 to 0 (0.3 s, OutQuad),
// holds it for autoHideTime seconds, fades and lowers it again (0.3 s, InQuad) and destroys it.
// The ads controller asks for it when a rewarded advert is requested and none is ready.
#pragma once

#include "engine/tween/tween.hpp"
#include "game/Controllers/Singleton.hpp"

namespace ls {
class CanvasGroup;
class RectTransform;
}  // namespace ls

namespace ls::game {

class NoAdsToShow : public Singleton<NoAdsToShow> {
 public:
  Handle<GameObject> noAdsPopupPrefab;
  Handle<GameObject> currentPopup;
  Handle<CanvasGroup> canvasGroup;
  Handle<RectTransform> rect;
  TweenId seq{};

  void ShowNoAdsPopup(float autoHideTime);
  bool WantsUpdate() const override { return false; }
};

}  // namespace ls::game
