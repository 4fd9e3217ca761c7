// AdsController: the single owner of advertising. It waits for the remote keys and the device's
// advertising id (from the native-ad plugin), starts the mediation service unless this is a test
// device, sets up app-open, banner, interstitial, native and rewarded adverts and attribution, and
// applies the show rules: minimum gaps from the remote AdConfigParam measured in game time, one
// full-screen advert at a time (app-open, rewarded, collapse), and the stored "AdsRemoved" flag.
// Every show request answers its callback exactly once (false at once when it cannot be served).
// Load failures retry after attempt x 5 s of real time, at most six loads in a row; a scene
// change resets the counters and loads again. Native and collapse adverts go through the plugin's
// Java object and its messages (ReceiveMessage); every paid impression is reported to attribution
// and as "ad_impression". On test devices an ImGui overlay shows the ad state and tools.
// The scene object must be named "AdsController": the plugin addresses its messages by that name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/Ads/AdRecords.hpp"
#include "game/Controllers/Singleton.hpp"
#include "services/android/android_bridge.hpp"
#include "services/attribution/attribution.hpp"
#include "services/mediation/ad_types.hpp"

namespace ls::services {
class Mediation;
}

namespace ls::game {

class NativeAdItem;

class AdsController : public Singleton<AdsController> {
 public:
  // --- scene settings ------------------------------------------------------------------------
  std::string appOpenIdAndroid, bannerIdAndroid, interstitialIdAndroid, rewardedIdAndroid, nativeIdAndroid;
  std::string appOpenIdIOS, bannerIdIOS, interstitialIdIOS, rewardedIdIOS, nativeIdIOS, adjustAppTokenIOS;
  std::string adjustAppTokenAndroid;
  services::AttributionEnvironment adjustEnvironment = services::AttributionEnvironment::Sandbox;
  services::AttributionLogLevel adjustLogLevel = services::AttributionLogLevel::Info;
  bool isTestAds = false;

  // --- constants -----------------------------------------------------------------------------
  static constexpr int maxAppOpenAttempt = 5, maxInterstitialAttempt = 5, maxRewardedAttempt = 5;
  static constexpr float appOpenWaitTime = 5, interstitialWaitTime = 5, rewardedWaitTime = 5;
  static constexpr int maxNativeToLoad = 2;
  static constexpr float nativeWaitTime = 5;

  // --- run-time state ------------------------------------------------------------------------
  int appOpenAttempt = 0, interstitialAttempt = 0, rewardedAttempt = 0, nativeAttempt = 0;
  bool isLoadingAppOpen = false, isLoadingInterstitial = false, isLoadingRewarded = false,
       isLoadingNative = false;
  bool isClaimRewarded = false;
  float timeShowAppOpen = 0, timeShowInterstitial = 0, timeShowCollapse = 0;
  bool isInitialized = false;
  bool isBannerShown = false;
  bool isAnyAdShowing = false;
  bool isCollapseAdShowing = false;
  android::JObject nativeAdPlugin;
  std::vector<NativeAdData> nativeAdDatas;  // a stack: back() is the newest
  std::string gaid;
  std::string idfv;
  int showInterstitialCount = 0;
  int collapseBaitAttempt = 0;
  std::function<void(bool)> appOpenCallback, interstitialCallback, rewardedCallback;
  int CollapseCount = 0;
  bool enableTestAd = false;
  int collapseAdId = 0;
  float lastBaitChance = 0;  // the chance drawn against by the last collapse advert (for tests)
  // World position -> screen pixels (bottom-left origin) for native adverts. Unset: the main
  // camera converts; without one the position is taken as screen pixels.
  std::function<Vec2(Vec3)> worldToScreen;

  // --- properties ----------------------------------------------------------------------------
  std::string AppOpenId() const;
  std::string BannerId() const;
  std::string InterstitialId() const;
  std::string RewardedId() const;
  std::string NativeId() const;
  std::string AdjustAppToken() const { return adjustAppTokenAndroid; }
  std::optional<std::vector<std::string>> TestDevices() const;
  AdConfigParam GetAdConfigParam() const;
  bool IsRemovedAds() const;
  void SetRemovedAds(bool removed);
  bool IsTestDevice() const;

  // --- lifecycle -----------------------------------------------------------------------------
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void ReceiveMessage(const std::string& method, const std::string& payload) override;
  bool WantsUpdate() const override { return false; }

  // --- full-screen and banner (AdsController.cpp, AdsController.Formats.cpp) -----------------
  void InitializeAds();
  void ShowAppOpen(std::function<void(bool)> callback = {});
  void ShowInterstitial(std::function<void(bool)> callback = {});
  void ShowRewarded(std::function<void(bool)> callback = {});
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  bool CanShowAppOpen() const;
  bool CanShowInterstitial() const;
  bool IsAppOpenReady() const;
  bool IsInterstitialReady() const;
  bool IsRewardedReady() const;
  void LoadAppOpen();
  void LoadInterstitial();
  void LoadRewarded();
  void ResetEverything();
  void ResetAdsTime(bool setAdShowing);
  void ClearAdsTime();

  // --- native and collapse (AdsController.Native.cpp) ----------------------------------------
  void InitializeNative();
  void LoadNative();
  bool IsNativeReady() const { return !nativeAdDatas.empty(); }
  void ShowNative(NativeAdItem& item);
  bool CanShowCollapse() const;
  void ShowCollapse();
  void RemoveUsedNative(int id);
  void OnCompleLoadNativeAd(const std::string& done);
  void OnGetNativeAd(const std::string& json);
  void OnGetGAID(const std::string& id) { gaid = id; }
  void OnGetIDFV(const std::string& id);
  void OnCollapseAdClose(const std::string& ignored);
  void OnReceiveMessage(const std::string& text);

  // --- revenue and debug overlay (AdsController.Revenue.cpp) ---------------------------------
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& info);
  void OnNativeAdRevenue(const std::string& json);
  // The overlay's window, built with ImGui inside an ImGuiLayer draw callback.
  void DrawDebugOverlay();
  // What the overlay lists, one line per label (shared with the test, the drawing uses it too).
  std::vector<std::string> DebugLines() const;
  void PressInitializeSdk();

 private:
  Routine StartUp();
  Routine RetryLoad(services::AdFormat format, float wait);
  Routine NativeRetry(float wait);
  Routine ShowNativeWhenReady(Handle<NativeAdItem> item);
  void InitializePlugin();
  void InitializeAppOpen();
  void InitializeInterstitial();
  void InitializeRewarded();
  void InitializeBanner();
  void InitializeAdjust();
  void SubscribeFullscreen(services::AdFormat format);
  void OnLoaded(services::AdFormat format);
  void OnLoadFailed(services::AdFormat format);
  void OnHidden(services::AdFormat format, bool displayed);
  void BothTimesToNow();
  float Now() const;
  services::Mediation* Sdk() const;
  android::AndroidBridge* Bridge() const;
  void Log(const std::string& text) const;
  int sceneListener_ = 0;
  int imguiCallback_ = 0;
  // IsTestDevice's answer for the remote list text and id it was worked out from: the debug
  // overlay asks every frame, and the list is parsed again only when either changes.
  mutable std::string testDevicesText_;
  mutable std::string testDevicesGaid_;
  mutable bool testDevicesRead_ = false;
  mutable bool isTestDevice_ = false;
};

}  // namespace ls::game
