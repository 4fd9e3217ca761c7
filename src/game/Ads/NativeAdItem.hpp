// NativeAdItem: marks where a native advert is drawn. When enabled it waits (once per frame, from
// the next frame on, so an item built with its scene has been laid out)
// until the ads controller exists and is initialised, and, when `waitBanner` is set, until the
// banner is shown; then it asks the controller for a native advert. When disabled after it was
// given a record it tells the controller to remove that advert (again on every later disable,
// as `adLoaded` is never cleared).
#pragma once

#include "engine/core/engine.hpp"
#include "game/Ads/AdRecords.hpp"

namespace ls::game {

class NativeAdItem : public ComponentT<NativeAdItem> {
 public:
  NativeAdData data;
  bool waitBanner = false;
  bool adLoaded = false;

  int Id() const { return data.id; }
  void ShowNative(const NativeAdData& record) {
    data = record;
    adLoaded = true;
  }
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  Routine WaitAndAsk();
};

}  // namespace ls::game
