#include "game/Ads/NativeAdItem.hpp"

#include "game/Ads/AdsController.hpp"

namespace ls::game {

void NativeAdItem::OnEnable() { StartRoutine(WaitAndAsk()); }

Routine NativeAdItem::WaitAndAsk() {
  // The first check comes on the next frame: an item built with its scene has its place on the
  // screen only once the UI has laid that scene's canvases out, at the end of the frame.
  co_await NextFrame();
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
