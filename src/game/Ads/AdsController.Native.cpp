// AdsController: native and collapse adverts through the native-ad plugin, and its messages.
#include "game/Ads/AdsController.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "game/Ads/NativeAdItem.hpp"
#include "services/mediation/mediation.hpp"

namespace ls::game {

void AdsController::InitializeNative() {
  const AdConfigParam c = GetAdConfigParam();
  // One native stack feeds both native and collapse adverts, so either switch is enough to set up
  // the plugin.
  if (!c.showNative && !c.showCollapse) return;
  timeShowCollapse = -static_cast<float>(c.collapseGap);
  if (!nativeAdPlugin) {
    engine().log().Error("nativeAdPlugin is still null after initialization!");
    return;
  }
  // Without a mediation service the plugin is given a height of 0.
  const int height = Sdk() != nullptr ? Sdk()->screenHeight() : 0;
  // Bridge() is used without a null check because InitializePlugin creates nativeAdPlugin only
  // when a bridge exists. The plugin must be initialised before LoadNative asks it for an advert.
  Bridge()->Call(nativeAdPlugin, "initializePlugin", {NativeId(), int32_t{height}});
  LoadNative();
}

void AdsController::LoadNative() {
  // Stops at two records in stock or one request in flight. No attempt limit applies here, so
  // native loads keep retrying, only more slowly.
  if (isLoadingNative || IsRemovedAds() || static_cast<int>(nativeAdDatas.size()) >= maxNativeToLoad) return;
  const AdConfigParam c = GetAdConfigParam();
  if ((!c.showNative && !c.showCollapse) || !nativeAdPlugin) return;
  isLoadingNative = true;
  ++nativeAttempt;
  Bridge()->Call(nativeAdPlugin, "loadNativeAd");
}

void AdsController::OnCompleLoadNativeAd(const std::string& done) {
  // White space is dropped and case ignored before the comparison, so " True\n" counts as "true".
  std::string t = done;
  t.erase(std::remove_if(t.begin(), t.end(), [](unsigned char ch) { return std::isspace(ch) != 0; }),
          t.end());
  std::transform(t.begin(), t.end(), t.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  bool ok = false;
  if (t == "true") {
    ok = true;
  } else if (t != "false") {
    // Not a truth text: counted as a failed load, so loading carries on instead of sticking.
    engine().log().Warning("[MAX AdsController] OnCompleLoadNativeAd: '" + done +
                           "' is not \"true\" or \"false\"; counted as a failed load");
  }
  isLoadingNative = false;
  if (ok) nativeAttempt = 0;
  // Two records fill the stock, so the chain of loads ends here until a show takes one and calls
  // LoadNative itself.
  if (nativeAdDatas.size() > 1) return;
  // After a success the counter is 0, so the wait is 0 and the second record is requested without
  // delay. Three failures in a row wait 15 seconds; seven would give 35 and are held at 30.
  StartRoutine(NativeRetry(std::min(static_cast<float>(nativeAttempt) * nativeWaitTime, 30.0f)));
}

Routine AdsController::NativeRetry(float wait) {
  co_await WaitSeconds(wait);
  LoadNative();
}

void AdsController::OnGetNativeAd(const std::string& json) {
  NativeAdData d;
  try {
    // A parse or conversion error leaves the stack untouched. The loading flag is not handled
    // here: OnCompleLoadNativeAd clears it from its own message.
    d = nlohmann::json::parse(json).get<NativeAdData>();
  } catch (const std::exception& e) {
    engine().log().Error("[MAX AdsController] OnGetNativeAd: not a native record (" + std::string(e.what()) +
                         "): " + json);
    return;
  }
  Log("Native Ad Json Data: " + ToJsonText(d));
  nativeAdDatas.push_back(d);
}

void AdsController::OnGetIDFV(const std::string& id) {
  idfv = id;
  engine().log().Info("IDFV: " + id);
}

void AdsController::OnReceiveMessage(const std::string& text) {
  engine().log().Info("[MAX AdsController][iOS Native Plugin] " + text);
}

void AdsController::ShowNative(NativeAdItem& item) {
  if (!GetAdConfigParam().showNative) return;
  StartRoutine(ShowNativeWhenReady(Handle<NativeAdItem>(item)));
}

Routine AdsController::ShowNativeWhenReady(Handle<NativeAdItem> item) {
  Handle<AdsController> self(this);
  // The wait has no time limit, so a request made with an empty stack is served when a record
  // arrives. The handle keeps the test valid if the controller is destroyed meanwhile.
  co_await WaitUntil([self] { return self.IsAlive() && self->IsNativeReady(); });
  // The item may have been destroyed or hidden during the wait. Checking before the record is
  // taken leaves it in stock for another item.
  if (!item.IsAlive() || !item->gameObject().activeInHierarchy()) co_return;
  NativeAdData record = nativeAdDatas.back();
  nativeAdDatas.pop_back();
  item->ShowNative(record);
  const Vec3 world = item->transform().position();
  Vec2 screen{world.x, world.y};
  if (worldToScreen) {
    screen = worldToScreen(world);
  } else if (const Camera* cam = Camera::main(engine())) {
    const Vec3 s = cam->WorldToScreenPoint(world);
    screen = {s.x, s.y};
  }
  if (nativeAdPlugin)
    Bridge()->Call(nativeAdPlugin, "showNativeAd",
                   {int32_t{record.id}, screen.x, screen.y, std::string("w42")});
  // Called after the pop, so the stock is below its limit and a replacement can be requested.
  LoadNative();
  const int w = Sdk() != nullptr ? Sdk()->screenWidth() : 0, h = Sdk() != nullptr ? Sdk()->screenHeight() : 0;
  engine().log().Info("[MAX AdsController]Show Native " + std::to_string(w) + " " + std::to_string(h));
}

bool AdsController::CanShowCollapse() const {
  if (IsRemovedAds()) return false;
  const AdConfigParam c = GetAdConfigParam();
  if (Now() - timeShowCollapse < static_cast<float>(c.collapseGap)) return false;
  if (!IsNativeReady()) return false;
  if (!c.showCollapse) return false;
  return !isCollapseAdShowing;
}

void AdsController::ShowCollapse() {
  if (!CanShowCollapse()) return;
  // The banner gives way to the collapse advert and returns in OnCollapseAdClose, which also
  // lowers the two flags set below.
  HideBanner();
  isAnyAdShowing = true;
  isCollapseAdShowing = true;
  NativeAdData record = nativeAdDatas.back();
  nativeAdDatas.pop_back();
  collapseAdId = record.id;
  ++collapseBaitAttempt;
  // The chance grows with each show since the last hit. At a baitRate of 0.25 it runs 0.25, 0.5,
  // 0.75; a draw of 0.6 misses the first two and hits on the third, which sets the counter back to
  // 0.
  const float chance = GetAdConfigParam().baitRate * static_cast<float>(collapseBaitAttempt);
  lastBaitChance = chance;
  const float r = engine().random().value();
  const bool bait = r < chance;
  if (bait) collapseBaitAttempt = 0;
  if (nativeAdPlugin) Bridge()->Call(nativeAdPlugin, "showCollapseAd", {int32_t{record.id}, bait});
  LoadNative();
}

void AdsController::OnCollapseAdClose(const std::string&) {
  ShowBanner();
  // The collapse gap runs from the close, not from the show, and is separate from the app-open and
  // interstitial times.
  timeShowCollapse = Now();
  isAnyAdShowing = false;
  isCollapseAdShowing = false;
}

void AdsController::RemoveUsedNative(int id) {
  if (nativeAdPlugin) Bridge()->Call(nativeAdPlugin, "removeUsedNativeAd", {int32_t{id}});
}

}  // namespace ls::game
