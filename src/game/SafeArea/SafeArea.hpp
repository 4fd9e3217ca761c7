// SafeArea: keeps a UI panel inside the device's safe area and, while the banner advert shows,
// above the banner (screen width / num pixels high). Re-applies only when the combined area or the
// orientation changes.
#pragma once

#include "engine/platform/screen.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ls::game {

class SafeArea : public ComponentT<SafeArea> {
 public:
  Handle<RectTransform> panel;
  ScreenArea lastSafeArea{};
  ScreenArea lastOffsetArea{};
  ScreenOrientation lastScreenOrientation = ScreenOrientation::AutoRotation;
  float num = 6.0f;

  void OnEnable() override;
  void Update() override;
  void Refresh();
  void ApplyBannerArea();
  void ApplySafeArea(ScreenArea r);
};

}  // namespace ls::game
