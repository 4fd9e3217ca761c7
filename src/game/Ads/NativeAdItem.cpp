#include "game/Ads/NativeAdItem.hpp"

#include "game/Ads/AdsController.hpp"

namespace ls::game {

void NativeAdItem::OnEnable() { StartRoutine(WaitAndAsk()); }

Routine NativeAdItem::WaitAndAsk() {
  const bool wait = waitBanner;
  co_await WaitUntil([wait] {
    return AdsController::Instance.IsAlive() && AdsController::Instance->isInitialized &&
           (!wait || AdsController::Instance->isBannerShown);
  });
  AdsController::Instance->ShowNative(*this);
}

void NativeAdItem::OnDisable() {
  if (adLoaded && AdsController::Instance.IsAlive()) AdsController::Instance->RemoveUsedNative(Id());
}

}  // namespace ls::game
