// Mediation: the ad mediation stand-in. A simulated ad network behind it decides, by the `--ads`
// settings, how long initialisation and each load take, whether a load fills, whether a show fails
// to display and what an impression pays. Every notification is raised on the main thread, in the
// Messages phase, never inside the call that caused it.
//
// Full-screen adverts (app-open, interstitial, rewarded) are overlays in the window: the overlay
// takes the screen, its close button appears `closeAfter` seconds after it opened (interstitial,
// app-open) or at once (rewarded, which grants its reward only when its `rewardedLength`
// countdown ends). A press and release on the close button closes the advert, as a person does;
// `overlay()` tells where that button is. The banner is a strip of height screen-width / 6 along
// the bottom edge, shown once it has loaded and been asked to show.
//
// One ready advert is held per (format, ad-unit id); showing consumes it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "services/common/notify.hpp"
#include "services/common/timed_queue.hpp"
#include "services/mediation/ad_types.hpp"

namespace ls {
class Engine;
}

namespace ls::services {

// The notifications of one full-screen format.
struct FullscreenAdEvents {
  Notify<std::string, AdInfo> OnAdLoadedEvent;
  Notify<std::string, AdErrorInfo> OnAdLoadFailedEvent;
  Notify<std::string, AdInfo> OnAdDisplayedEvent;
  Notify<std::string, AdErrorInfo, AdInfo> OnAdDisplayFailedEvent;
  Notify<std::string, AdInfo> OnAdHiddenEvent;
  Notify<std::string, AdInfo> OnAdRevenuePaidEvent;
  Notify<std::string, AdInfo> OnAdReceivedRewardEvent;  // rewarded only
};
struct BannerAdEvents {
  Notify<std::string, AdInfo> OnAdLoadedEvent;
  Notify<std::string, AdErrorInfo> OnAdLoadFailedEvent;
  Notify<std::string, AdInfo> OnAdRevenuePaidEvent;
};

enum class BannerPosition { BottomCenter, TopCenter };

// The full-screen advert on screen.
struct AdOverlay {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  AdInfo info;
  double elapsed = 0.0;     // unscaled seconds since it opened
  double closeAfter = 0.0;  // close button visible from here
  double rewardAt = -1.0;   // rewarded: reward granted here
  bool rewardGranted = false;
  ScreenRect closeButton;  // bottom-left origin, screen pixels
  bool CloseVisible() const { return elapsed >= closeAfter; }
  // Seconds left on the countdown shown in the corner (0 once done).
  double Countdown() const;
};

class Mediation : public EngineSystem {
 public:
  Mediation(Engine& engine, AdsSettings settings, int screenWidth, int screenHeight);
  void Tick(Phase phase) override;

  // --- SDK ---------------------------------------------------------------------------------
  Notify<> OnSdkInitializedEvent;
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }
  void SetTestDeviceAdvertisingIdentifiers(std::vector<std::string> ids);
  const std::vector<std::string>& testDeviceIds() const { return testDevices_; }
  void ShowMediationDebugger();
  void ShowCreativeDebugger();
  int debuggerOpens() const { return debuggerOpens_; }

  // --- full-screen formats -------------------------------------------------------------------
  FullscreenAdEvents AppOpen, Interstitial, Rewarded;
  void LoadAd(AdFormat format, const std::string& adUnitId);
  bool IsAdReady(AdFormat format, const std::string& adUnitId) const;
  void ShowAd(AdFormat format, const std::string& adUnitId);
  const std::optional<AdOverlay>& overlay() const { return overlay_; }

  // --- banner --------------------------------------------------------------------------------
  BannerAdEvents Banner;
  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& name,
                               const std::string& value);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  void DestroyBanner(const std::string& adUnitId);
  // The strip the banner covers while it is visible (empty when none is).
  std::optional<ScreenRect> VisibleBannerRect() const;
  std::string BannerExtraParameter(const std::string& adUnitId, const std::string& name) const;

  const AdsSettings& settings() const { return settings_; }
  void SetScreenSize(int w, int h);
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  // Simulated impression info for a format (also used by the native-ad plugin).
  AdInfo MakeInfo(AdFormat format, const std::string& adUnitId);

 private:
  FullscreenAdEvents& EventsOf(AdFormat f);
  void Trace(const char* op, AdFormat f, const std::string& unit, double revenue = -1.0);
  void CloseOverlay();
  void HandleOverlayInput();
  void LoadBanner();
  double Now() const;

  Engine& engine_;
  AdsSettings settings_;
  int screenW_ = 1080, screenH_ = 1920;
  TimedQueue queue_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<std::string> testDevices_;
  int debuggerOpens_ = 0;
  std::map<std::pair<int, std::string>, AdInfo> ready_;
  std::map<std::pair<int, std::string>, bool> loading_;
  std::optional<AdOverlay> overlay_;
  bool pressInsideClose_ = false;
  long long creativeSeq_ = 0;
  double lastTick_ = -1.0;

  struct BannerState {
    std::string adUnitId;
    BannerPosition position = BannerPosition::BottomCenter;
    std::map<std::string, std::string> extras;
    bool loaded = false;
    bool loading = false;
    bool shown = false;
    bool impressionPaid = false;
    double nextRefresh = 0.0;
    int generation = 0;  // stale load results of a destroyed banner are dropped
    AdInfo info;
  };
  std::optional<BannerState> banner_;
  int bannerGeneration_ = 0;
};

}  // namespace ls::services
