// AdsController: properties, start-up routine, messages, scene changes and app resume.
#include "game/Ads/AdsController.hpp"

#include "engine/core/engine.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/ui/imgui_layer.hpp"
#include "game/Firebase/FirebaseController.hpp"
#include "services/android/native_ad_plugin.hpp"
#include "services/mediation/mediation.hpp"

namespace ls::game {

namespace {
constexpr const char* kTestAppOpen = "TEST_APP_OPEN_ANDROID";
constexpr const char* kTestBanner = "TEST_BANNER_ANDROID";
constexpr const char* kTestInterstitial = "TEST_INTERSTITIAL_ANDROID";
}  // namespace

// The id is worked out on every call, so loading, readiness checks and shows agree as long as
// isTestAds does not change between them.
std::string AdsController::AppOpenId() const { return isTestAds ? kTestAppOpen : appOpenIdAndroid; }
std::string AdsController::BannerId() const { return isTestAds ? kTestBanner : bannerIdAndroid; }
std::string AdsController::InterstitialId() const {
  return isTestAds ? kTestInterstitial : interstitialIdAndroid;
}
// Test mode has no rewarded or native placeholder of its own: both use the interstitial one.
std::string AdsController::RewardedId() const { return isTestAds ? kTestInterstitial : rewardedIdAndroid; }
std::string AdsController::NativeId() const { return isTestAds ? kTestInterstitial : nativeIdAndroid; }

std::optional<std::vector<std::string>> AdsController::TestDevices() const {
  if (!FirebaseController::Instance.IsAlive()) return std::nullopt;
  return FirebaseController::Instance->GetRemoteConfig<std::vector<std::string>>("TestDevices");
}

AdConfigParam AdsController::GetAdConfigParam() const {
  // Falls back to the record's built-in defaults when Firebase is not there or the key has no
  // value, so callers always get a usable record and need no check.
  if (!FirebaseController::Instance.IsAlive()) return AdConfigParam{};
  return FirebaseController::Instance->GetRemoteConfig<AdConfigParam>("AdConfigParam")
      .value_or(AdConfigParam{});
}

bool AdsController::IsRemovedAds() const {
  const Prefs* p = engine().GetSystem<Prefs>();
  // Only a stored 1 counts as removed. Without a preferences service adverts are treated as not
  // removed.
  return p != nullptr && p->GetInt("AdsRemoved") == 1;
}

void AdsController::SetRemovedAds(bool removed) {
  if (Prefs* p = engine().GetSystem<Prefs>()) p->SetInt("AdsRemoved", removed ? 1 : 0);
  // The banner is the one advert that stays on screen by itself, so it is taken down here, while
  // later app-open and interstitial loads and shows are stopped by IsRemovedAds(). Passing false
  // clears the flag but does not bring the banner back.
  if (removed) DestroyBanner();
}

bool AdsController::IsTestDevice() const {
  if (gaid.empty()) return false;
  if (!FirebaseController::Instance.IsAlive()) return false;
  const std::string text = FirebaseController::Instance->RemoteText("TestDevices");
  // The stored answer is reused only while both the list text and the device id match.
  // testDevicesRead_ marks that an answer exists, so the initial empty values are not taken for
  // one.
  if (testDevicesRead_ && text == testDevicesText_ && gaid == testDevicesGaid_) return isTestDevice_;
  bool found = false;
  if (const auto list = TestDevices())
    for (const auto& id : *list) found = found || id == gaid;
  testDevicesText_ = text;
  testDevicesGaid_ = gaid;
  testDevicesRead_ = true;
  isTestDevice_ = found;
  return found;
}

float AdsController::Now() const { return engine().time().time(); }

services::Mediation* AdsController::Sdk() const {
  auto* m = engine().GetSystem<services::Mediation>();
  // Logged on every call without a service, so callers test for null but need not report it
  // themselves.
  if (m == nullptr) engine().log().Error("[MAX AdsController] no mediation service installed");
  return m;
}

android::AndroidBridge* AdsController::Bridge() const { return engine().GetSystem<android::AndroidBridge>(); }

void AdsController::Log(const std::string& text) const { engine().log().Info("[MAX AdsController] " + text); }

// --- lifecycle -------------------------------------------------------------------------------

void AdsController::Start() {
  // An object that is not the registered instance stops here, before it can add a second overlay
  // or start-up routine.
  if (!IsRegistered()) return;
  if (auto* imgui = engine().GetSystem<ImGuiLayer>()) {
    Handle<AdsController> self(this);
    imguiCallback_ = imgui->AddDrawCallback(Handle<Object>(this), [self] {
      if (self.IsAlive()) self->DrawDebugOverlay();
    });
  }
  StartRoutine(StartUp());
}

void AdsController::OnDestroy() {
  // Zero means nothing was registered. That is normal for the scene listener if the object goes
  // away while StartUp is still waiting.
  if (sceneListener_ != 0) engine().scenes().RemoveChangedListener(sceneListener_);
  if (imguiCallback_ != 0)
    if (auto* imgui = engine().GetSystem<ImGuiLayer>()) imgui->RemoveDrawCallback(imguiCallback_);
  Singleton<AdsController>::OnDestroy();
}

void AdsController::InitializePlugin() {
  // Only an Android device (the bridge is present) has the plugin.
  if (android::AndroidBridge* b = Bridge()) nativeAdPlugin = b->NewObject(android::kNativeAdPluginClass);
}

Routine AdsController::StartUp() {
  Log("Waiting for Firebase Remote Config...");
  InitializePlugin();
  // The remote keys must be in before the test-device check below, because the device list is one
  // of them.
  co_await WaitUntil(
      [] { return FirebaseController::Instance.IsAlive() && FirebaseController::Instance->keysGenerated; });
  Log("Initializing Sdk");
  // Asks the plugin for the advertising id. The answer comes back later as an "OnGetGAID" message
  // through ReceiveMessage, which fills gaid and ends the wait below.
  if (nativeAdPlugin) Bridge()->Call(nativeAdPlugin, "onSetGAID");
  Handle<AdsController> self(this);
  // Without a plugin no id ever arrives, and the adverts never start (as on a desktop build).
  co_await WaitUntil([self] { return self.IsAlive() && !self->gaid.empty(); });
  // On a test device the service is not started here; the overlay's button does it through
  // PressInitializeSdk. Elsewhere the listener goes in before the start call so the event is not
  // missed.
  if (!IsTestDevice()) {
    if (auto* sdk = Sdk()) {
      sdk->OnSdkInitializedEvent.Add([self] {
        if (self.IsAlive()) self->InitializeAds();
      });
      sdk->InitializeSdk();
    }
  }
  // Registered on test devices too. ResetEverything returns at once until adverts are set up, so
  // early scene changes do no harm.
  sceneListener_ = engine().scenes().AddChangedListener([self](const SceneRef&, const SceneRef&) {
    if (self.IsAlive()) self->ResetEverything();
  });
}

void AdsController::OnApplicationPause(bool paused) {
  // Coming back to the app asks for an app-open advert without a callback. The usual gates apply,
  // so returning from an interstitial that has just been stamped does not bring up another advert
  // within the gap.
  if (!paused && isInitialized) ShowAppOpen();
}

void AdsController::ReceiveMessage(const std::string& method, const std::string& payload) {
  // The method names are matched letter for letter against what the plugin sends, including the
  // spelling "OnCompleLoadNativeAd", so renaming one side alone would turn its messages into the
  // warning at the end.
  if (method == "OnCompleLoadNativeAd")
    OnCompleLoadNativeAd(payload);
  else if (method == "OnGetNativeAd")
    OnGetNativeAd(payload);
  else if (method == "OnGetGAID")
    OnGetGAID(payload);
  else if (method == "OnGetIDFV")
    OnGetIDFV(payload);
  else if (method == "OnNativeAdRevenue")
    OnNativeAdRevenue(payload);
  else if (method == "OnCollapseAdClose")
    OnCollapseAdClose(payload);
  else if (method == "OnReceiveMessage")
    OnReceiveMessage(payload);
  else
    engine().log().Warning("[MAX AdsController] unknown plugin message '" + method + "' ignored");
}

void AdsController::InitializeAds() {
  Log("Initializing Ads");
  // The timing record in force when the adverts start: what a run's trace shows of the remote
  // values (the gaps are read again at every show, so a later activation still counts).
  nlohmann::json config;
  to_json(config, GetAdConfigParam());
  engine().trace().Event("ad", {{"op", "config"}, {"config", config}});
  if (!IsRemovedAds()) {
    InitializeAppOpen();
    InitializeBanner();
    InitializeInterstitial();
    InitializeNative();
  }
  // Outside the check above, so players who removed adverts can still watch rewarded ones.
  InitializeRewarded();
  InitializeAdjust();
  // Set last: until then OnApplicationPause shows nothing and ResetEverything does nothing, so
  // neither can act on half-prepared formats.
  isInitialized = true;
}

void AdsController::InitializeAdjust() {
  engine().log().Info("Initialize Adjust " + adjustAppTokenAndroid);
  services::AttributionConfig config(adjustAppTokenAndroid, adjustEnvironment);
  config.setLogLevel(adjustLogLevel);
  if (auto* a = engine().GetSystem<services::Attribution>())
    a->Start(config);
  else
    engine().log().Error("[MAX AdsController] no attribution service installed");
}

void AdsController::ResetEverything() {
  if (!isInitialized) return;
  // Ends pending retry waits, which the direct loads below replace, and also any ShowNative
  // request still waiting for a record. The loading flags are kept, so a load already under way is
  // not requested twice.
  StopAllRoutines();
  rewardedAttempt = nativeAttempt = appOpenAttempt = interstitialAttempt = 0;
  LoadAppOpen();
  LoadInterstitial();
  LoadRewarded();
  LoadNative();
}

void AdsController::ResetAdsTime(bool setAdShowing) {
  timeShowAppOpen = timeShowInterstitial = Now();
  // Passing true lowers isAnyAdShowing and passing false leaves it alone; the flag is not raised
  // in either case.
  if (setAdShowing) isAnyAdShowing = false;
}

void AdsController::ClearAdsTime() {
  const AdConfigParam c = GetAdConfigParam();
  // Puts both times one gap before zero, as at set-up, so the next request passes the gap check at
  // any game time. With a gap of 30 at time 10 the difference is 40. The collapse time is not
  // touched.
  timeShowAppOpen = -static_cast<float>(c.appOpenGap);
  timeShowInterstitial = -static_cast<float>(c.interGap);
}

void AdsController::BothTimesToNow() { timeShowAppOpen = timeShowInterstitial = Now(); }

}  // namespace ls::game
