// AdsController: app-open, interstitial, rewarded and banner set-up, loading, gates and shows.
#include "game/Ads/AdsController.hpp"

#include "engine/core/engine.hpp"
#include "game/UI/NoAdsToShow.hpp"
#include "services/mediation/mediation.hpp"

namespace ls::game {

using services::AdFormat;

namespace {
// The answer a caller got, traced so a run report can count adverts by format and result.
void TraceResult(Engine& e, AdFormat f, bool result, const char* why) {
  // The text in why separates answers that share a result: false can come with "refused",
  // "not_ready", "display_failed" or "closed_early".
  e.trace().Event("ad",
                  {{"op", "result"}, {"format", services::AdFormatKey(f)}, {"result", result}, {"why", why}});
}

// Every format but the first two reads as Rewarded, so this suits only the three full-screen
// formats that OnLoaded and OnLoadFailed pass in.
const char* Label(AdFormat f) {
  switch (f) {
    case AdFormat::AppOpen:
      return "App Open";
    case AdFormat::Interstitial:
      return "Interstitial";
    default:
      return "Rewarded";
  }
}
}  // namespace

// --- set-up ----------------------------------------------------------------------------------

void AdsController::SubscribeFullscreen(AdFormat format) {
  auto* sdk = Sdk();
  if (sdk == nullptr) return;
  // Must stay a reference: handlers added to a copy of the event set would not be called. Anything
  // that is not app-open or interstitial falls through to Rewarded, so a banner must not be passed
  // in.
  services::FullscreenAdEvents& ev = format == AdFormat::AppOpen        ? sdk->AppOpen
                                     : format == AdFormat::Interstitial ? sdk->Interstitial
                                                                        : sdk->Rewarded;
  // The handlers capture a handle instead of this, so an event that arrives after the object is
  // destroyed fails the IsAlive() test and touches no dead memory.
  Handle<AdsController> self(this);
  // Each format has its own notifications, so test mode's shared placeholder id cannot mix
  // interstitial and rewarded results.
  ev.OnAdLoadedEvent.Add([self, format](std::string, services::AdInfo) {
    if (self.IsAlive()) self->OnLoaded(format);
  });
  ev.OnAdLoadFailedEvent.Add([self, format](std::string, services::AdErrorInfo) {
    if (self.IsAlive()) self->OnLoadFailed(format);
  });
  // A failed display takes the same path as a close, with displayed false, so the next load starts
  // and the waiting callback still gets its answer.
  ev.OnAdDisplayFailedEvent.Add([self, format](std::string, services::AdErrorInfo, services::AdInfo) {
    if (self.IsAlive()) self->OnHidden(format, false);
  });
  ev.OnAdHiddenEvent.Add([self, format](std::string, services::AdInfo) {
    if (self.IsAlive()) self->OnHidden(format, true);
  });
  ev.OnAdRevenuePaidEvent.Add([self](std::string id, services::AdInfo info) {
    if (self.IsAlive()) self->OnAdRevenuePaidEvent(id, info);
  });
  // The reward event only sets a flag. OnHidden reads it to decide the answer, so a reward counts
  // when its event comes before the advert is reported hidden.
  if (format == AdFormat::Rewarded)
    ev.OnAdReceivedRewardEvent.Add([self](std::string, services::AdInfo) {
      if (self.IsAlive()) self->isClaimRewarded = true;
    });
}

void AdsController::InitializeAppOpen() {
  LoadAppOpen();
  SubscribeFullscreen(AdFormat::AppOpen);
  // Dating the last show one gap before time zero lets the first advert through at once. With a
  // gap of 30, the check at time 0 gives 0 - (-30) = 30, which is not below 30.
  timeShowAppOpen = -static_cast<float>(GetAdConfigParam().appOpenGap);
}

void AdsController::InitializeInterstitial() {
  LoadInterstitial();
  SubscribeFullscreen(AdFormat::Interstitial);
  timeShowInterstitial = -static_cast<float>(GetAdConfigParam().interGap);
}

// Rewarded adverts have no show time to set, because ShowRewarded checks readiness and no minimum
// gap.
void AdsController::InitializeRewarded() {
  LoadRewarded();
  SubscribeFullscreen(AdFormat::Rewarded);
}

void AdsController::InitializeBanner() {
  auto* sdk = Sdk();
  if (sdk == nullptr) return;
  sdk->CreateBanner(BannerId(), services::BannerPosition::BottomCenter);
  sdk->SetBannerExtraParameter(BannerId(), "adaptive_banner", "true");
  Handle<AdsController> self(this);
  sdk->Banner.OnAdLoadedEvent.Add([self](std::string, services::AdInfo) {
    if (self.IsAlive()) self->ShowBanner();  // Banner_OnAdLoadedEvent: each loaded banner shows at once
  });
  sdk->Banner.OnAdRevenuePaidEvent.Add([self](std::string id, services::AdInfo info) {
    if (self.IsAlive()) self->OnAdRevenuePaidEvent(id, info);
  });
}

// --- loading ---------------------------------------------------------------------------------

void AdsController::LoadAppOpen() {
  // The attempt test comes before the increment, so counts 0 to 5 pass and the sixth load leaves
  // the counter at 6, which blocks further loads. A successful load or ResetEverything sets it
  // back to 0.
  if (IsAppOpenReady() || isLoadingAppOpen || appOpenAttempt > maxAppOpenAttempt || IsRemovedAds()) return;
  auto* sdk = Sdk();
  if (sdk == nullptr) return;
  // Set before the request goes out, so a second call cannot start a parallel load. OnLoaded or
  // OnLoadFailed clears it.
  isLoadingAppOpen = true;
  ++appOpenAttempt;
  sdk->LoadAd(AdFormat::AppOpen, AppOpenId());
  Log("Loading App Open");
}

void AdsController::LoadInterstitial() {
  if (IsInterstitialReady() || isLoadingInterstitial || interstitialAttempt > maxInterstitialAttempt ||
      IsRemovedAds())
    return;
  auto* sdk = Sdk();
  if (sdk == nullptr) return;
  isLoadingInterstitial = true;
  ++interstitialAttempt;
  sdk->LoadAd(AdFormat::Interstitial, InterstitialId());
  Log("Loading Interstitial");
}

void AdsController::LoadRewarded() {
  // Unlike the app-open and interstitial loads, this one does not look at IsRemovedAds(): rewarded
  // adverts go on loading for a player who has removed the others.
  if (IsRewardedReady() || isLoadingRewarded || rewardedAttempt > maxRewardedAttempt) return;
  auto* sdk = Sdk();
  if (sdk == nullptr) return;
  isLoadingRewarded = true;
  ++rewardedAttempt;
  sdk->LoadAd(AdFormat::Rewarded, RewardedId());
  Log("Loading Rewarded");
}

void AdsController::OnLoaded(AdFormat format) {
  Log(std::string(Label(format)) + " loading successed");
  switch (format) {
    case AdFormat::AppOpen:
      // Setting the counter to 0 gives the next advert a full set of attempts and the shortest
      // retry wait again.
      isLoadingAppOpen = false, appOpenAttempt = 0;
      break;
    case AdFormat::Interstitial:
      isLoadingInterstitial = false, interstitialAttempt = 0;
      break;
    default:
      isLoadingRewarded = false, rewardedAttempt = 0;
      break;
  }
}

void AdsController::OnLoadFailed(AdFormat format) {
  Log(std::string(Label(format)) + " loading failed");
  // The loading flag is cleared in each case because the retry would otherwise be turned away by
  // the load method's own guard. The attempt counter is kept, so the wait grows with each failure
  // in a row.
  int attempt = 0;
  float wait = 0;
  switch (format) {
    case AdFormat::AppOpen:
      isLoadingAppOpen = false, attempt = appOpenAttempt, wait = appOpenWaitTime;
      break;
    case AdFormat::Interstitial:
      isLoadingInterstitial = false, attempt = interstitialAttempt, wait = interstitialWaitTime;
      break;
    default:
      isLoadingRewarded = false, attempt = rewardedAttempt, wait = rewardedWaitTime;
      break;
  }
  // The load has already counted itself, so the first failure waits 1 x 5 = 5 seconds and the
  // second 10. After the sixth the routine still waits 30 seconds, but the load method then
  // refuses because 6 is above the limit of 5.
  StartRoutine(RetryLoad(format, static_cast<float>(attempt) * wait));
}

Routine AdsController::RetryLoad(AdFormat format, float wait) {
  // The load method checks everything again after the wait, so a retry does nothing if an advert
  // has become ready or another load has started meanwhile.
  co_await WaitSecondsRealtime(wait);
  if (format == AdFormat::AppOpen)
    LoadAppOpen();
  else if (format == AdFormat::Interstitial)
    LoadInterstitial();
  else
    LoadRewarded();
}

// --- readiness and gates -----------------------------------------------------------------------

bool AdsController::IsAppOpenReady() const {
  // Asks the engine directly instead of calling Sdk(), so a check without a mediation service
  // answers false and does not log an error each time.
  auto* sdk = engine().GetSystem<services::Mediation>();
  return sdk != nullptr && sdk->IsAdReady(AdFormat::AppOpen, AppOpenId());
}
bool AdsController::IsInterstitialReady() const {
  auto* sdk = engine().GetSystem<services::Mediation>();
  return sdk != nullptr && sdk->IsAdReady(AdFormat::Interstitial, InterstitialId());
}
bool AdsController::IsRewardedReady() const {
  auto* sdk = engine().GetSystem<services::Mediation>();
  return sdk != nullptr && sdk->IsAdReady(AdFormat::Rewarded, RewardedId());
}

bool AdsController::CanShowAppOpen() const {
  if (IsRemovedAds()) return false;
  // With a gap of 30 and the last time stamped at 100, a request at 120 is refused (20 < 30) and
  // one at 130 passes. The gap is read afresh, so a changed remote value applies from the next
  // check.
  if (Now() - timeShowAppOpen < static_cast<float>(GetAdConfigParam().appOpenGap)) return false;
  if (!IsAppOpenReady()) return false;
  return !isAnyAdShowing;
}

bool AdsController::CanShowInterstitial() const {
  if (IsRemovedAds()) return false;
  if (Now() - timeShowInterstitial < static_cast<float>(GetAdConfigParam().interGap)) return false;
  if (!IsInterstitialReady()) return false;
  return !isAnyAdShowing;
}

// --- shows -----------------------------------------------------------------------------------

void AdsController::ShowAppOpen(std::function<void(bool)> callback) {
  // A refusal is answered before returning, so the caller is not left waiting. The callback is
  // tested first because calling an empty std::function throws.
  if (!CanShowAppOpen()) {
    TraceResult(engine(), AdFormat::AppOpen, false, "refused");
    if (callback) callback(false);
    return;
  }
  Sdk()->ShowAd(AdFormat::AppOpen, AppOpenId());
  appOpenCallback = std::move(callback);
  isAnyAdShowing = true;
  // App-open and interstitial share this stamp, so showing one also starts the other's gap.
  // OnHidden stamps again at the close, so the time spent watching does not use up the gap.
  BothTimesToNow();
}

void AdsController::ShowInterstitial(std::function<void(bool)> callback) {
  if (!CanShowInterstitial()) {
    TraceResult(engine(), AdFormat::Interstitial, false, "refused");
    if (callback) callback(false);
    return;
  }
  Sdk()->ShowAd(AdFormat::Interstitial, InterstitialId());
  interstitialCallback = std::move(callback);
  BothTimesToNow();
  ++showInterstitialCount;
}

void AdsController::ShowRewarded(std::function<void(bool)> callback) {
  // Only readiness is checked here: the removed-adverts flag, the gaps and isAnyAdShowing do not
  // hold back a rewarded advert.
  if (!IsRewardedReady()) {
    TraceResult(engine(), AdFormat::Rewarded, false, "not_ready");
    if (callback) callback(false);
    if (NoAdsToShow::Instance.IsAlive())
      NoAdsToShow::Instance->ShowNoAdsPopup(2);
    else
      engine().log().Warning(
          "[MAX AdsController] no rewarded advert ready and no NoAdsToShow to tell the player");
    return;
  }
  Sdk()->ShowAd(AdFormat::Rewarded, RewardedId());
  rewardedCallback = std::move(callback);
  // Cleared for every show, so a reward earned in an earlier advert cannot pay out for this one.
  isClaimRewarded = false;
  isAnyAdShowing = true;
  BothTimesToNow();
}

void AdsController::OnHidden(AdFormat format, bool displayed) {
  // Callbacks are taken out before they run, so one that starts a new show keeps its own.
  if (format == AdFormat::AppOpen) {
    // The replacement is requested before the callback runs, so loading does not depend on what
    // the caller does next.
    LoadAppOpen();
    BothTimesToNow();
    // The flag is lowered before the callback, so isAnyAdShowing no longer blocks a show that the
    // callback starts.
    isAnyAdShowing = false;
    TraceResult(engine(), format, displayed, displayed ? "closed" : "display_failed");
    if (auto cb = std::exchange(appOpenCallback, {})) cb(displayed);
  } else if (format == AdFormat::Interstitial) {
    LoadInterstitial();
    TraceResult(engine(), format, displayed, displayed ? "closed" : "display_failed");
    if (auto cb = std::exchange(interstitialCallback, {})) cb(displayed);
    BothTimesToNow();
    isAnyAdShowing = false;
  } else {
    LoadRewarded();
    BothTimesToNow();
    isAnyAdShowing = false;
    // Both parts are needed: closing early gives true and false, hence false, and a display
    // failure gives false whatever the flag holds.
    const bool result = displayed && isClaimRewarded;
    TraceResult(engine(), format, result,
                !displayed ? "display_failed"
                : result   ? "rewarded"
                           : "closed_early");
    if (auto cb = std::exchange(rewardedCallback, {})) cb(result);
  }
}

// --- banner ----------------------------------------------------------------------------------

void AdsController::ShowBanner() {
  if (auto* sdk = Sdk()) sdk->ShowBanner(BannerId());
  isBannerShown = true;
}

void AdsController::HideBanner() {
  // Leaves isBannerShown as it was; DestroyBanner is what clears it. ShowCollapse hides the banner
  // this way and OnCollapseAdClose shows it again.
  if (auto* sdk = Sdk()) sdk->HideBanner(BannerId());
}

void AdsController::DestroyBanner() {
  if (auto* sdk = Sdk()) sdk->DestroyBanner(BannerId());
  isBannerShown = false;
}

}  // namespace ls::game
