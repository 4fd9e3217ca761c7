/*
 * Turns the screen's safe area, less the banner's height, into the vertical anchors of a panel.
 * Update calls Refresh every frame, which first works out the banner offset, then compares the
 * combined area and the orientation with the last ones applied.
 */
#include "game/SafeArea/SafeArea.hpp"

#include "game/Ads/AdsController.hpp"

namespace ls::game {

void SafeArea::OnEnable() { panel = Handle<RectTransform>(gameObject().UseTransform<RectTransform>()); }

void SafeArea::Update() { Refresh(); }

void SafeArea::Refresh() {
  const Screen* screen = engine().GetSystem<Screen>();
  if (screen == nullptr) return;
  // Has to come first, as it sets the lastOffsetArea added below.
  ApplyBannerArea();
  const ScreenArea s = screen->safeArea;
  const ScreenArea r{s.x + lastOffsetArea.x, s.y + lastOffsetArea.y, s.width + lastOffsetArea.width,
                     s.height + lastOffsetArea.height};
  if (r == lastSafeArea && screen->orientation == lastScreenOrientation) return;
  ApplySafeArea(r);
}

void SafeArea::ApplyBannerArea() {
  const Screen* screen = engine().GetSystem<Screen>();
  const AdsController* ads = AdsController::Instance.Get();
  if (screen != nullptr && ads != nullptr && ads->isBannerShown) {
    // On a screen 1080 wide with num 6 the banner takes 180: the bottom edge rises by 180 and the
    // height shrinks by 180, so the top edge stays put.
    const float h = static_cast<float>(screen->width) / num;
    lastOffsetArea = {0.0f, h, 0.0f, -h};
  } else {
    lastOffsetArea = {};
  }
}

void SafeArea::ApplySafeArea(ScreenArea r) {
  const Screen* screen = engine().GetSystem<Screen>();
  lastSafeArea = r;
  if (screen != nullptr) lastScreenOrientation = screen->orientation;
  RectTransform* p = panel.Get();
  if (p == nullptr || screen == nullptr || screen->height <= 0) return;
  const float H = static_cast<float>(screen->height);
  // Anchors are fractions of the screen height: a bottom edge at 180 of 1920 gives 0.09375. The x
  // anchors keep their values.
  p->set_anchorMin({p->anchorMin().x, r.y / H});
  p->set_anchorMax({p->anchorMax().x, (r.y + r.height) / H});
}

}  // namespace ls::game
