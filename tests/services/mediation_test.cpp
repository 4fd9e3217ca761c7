/*
 * Checks the simulated advert mediation from initialisation through loading, showing and closing,
 * by the events it raises and by what it has on screen. Each test sets latency, fill or failure
 * through a settings string, calls Init, and then moves simulated time past the limit it cares
 * about. EventLog writes the events of one or more formats into a single list, so order is checked
 * along with content. Banners are checked by their visible rectangle instead.
 */
#include "services/mediation/mediation.hpp"

#include <gtest/gtest.h>

#include "services_fixture.hpp"

namespace ls::services {
namespace {

using testing::ServicesFixture;

ServicesConfig Ads(const std::string& s) {
  ServicesConfig c;
  c.adsSettings = s;
  return c;
}

// The listeners hold a pointer to this object, so it must not move, and it has to exist whenever a
// watched event is raised.
struct EventLog {
  std::vector<std::string> got;
  void Watch(FullscreenAdEvents& e, const std::string& tag) {
    e.OnAdLoadedEvent.Add([this, tag](std::string, AdInfo) { got.push_back(tag + " loaded"); });
    e.OnAdLoadFailedEvent.Add([this, tag](std::string, AdErrorInfo i) {
      got.push_back(tag + " failed " + std::to_string(i.code));
    });
    e.OnAdDisplayFailedEvent.Add(
        [this, tag](std::string, AdErrorInfo, AdInfo) { got.push_back(tag + " display failed"); });
    e.OnAdHiddenEvent.Add([this, tag](std::string, AdInfo) { got.push_back(tag + " hidden"); });
    e.OnAdRevenuePaidEvent.Add(
        [this, tag](std::string, AdInfo i) { got.push_back(tag + " revenue " + std::to_string(i.revenue)); });
    e.OnAdReceivedRewardEvent.Add([this, tag](std::string, AdInfo) { got.push_back(tag + " reward"); });
  }
};

// Initialisation completes with time and not within the call, so a second of frames is run before
// the flag is tested.
void Init(ServicesFixture& f) {
  bool init = false;
  f.svc.mediation->OnSdkInitializedEvent.Add([&] { init = true; });
  f.svc.mediation->InitializeSdk();
  f.RunFor(1.0);
  ASSERT_TRUE(init);
}

TEST(Mediation, LoadFillsAfterItsLatencyAndNoFillReportsFailure) {
  // The prefix limits the fill setting to interstitials, while the latency applies to both
  // formats. Time is checked on each side of it, at 0.9 and 1.1 s.
  ServicesFixture f(Ads("latency=1,inter.fill=0"));
  Init(f);
  EventLog log;
  log.Watch(f.svc.mediation->Rewarded, "rw");
  log.Watch(f.svc.mediation->Interstitial, "in");
  f.svc.mediation->LoadAd(AdFormat::Rewarded, "R");
  f.svc.mediation->LoadAd(AdFormat::Interstitial, "I");
  f.RunFor(0.9);
  EXPECT_TRUE(log.got.empty());
  f.RunFor(0.2);
  EXPECT_EQ(log.got, (std::vector<std::string>{"rw loaded", "in failed 204"}));
  EXPECT_TRUE(f.svc.mediation->IsAdReady(AdFormat::Rewarded, "R"));
  // Readiness belongs to a unit id, not to the format as a whole.
  EXPECT_FALSE(f.svc.mediation->IsAdReady(AdFormat::Rewarded, "other unit"));
}

TEST(Mediation, InterstitialClosesOnlyByItsCloseButtonAfterTheCountdown) {
  ServicesFixture f(Ads("revenue=0.5,close_after=3"));
  Init(f);
  EventLog log;
  log.Watch(f.svc.mediation->Interstitial, "in");
  f.svc.mediation->LoadAd(AdFormat::Interstitial, "I");
  f.RunFor(1.0);
  f.svc.mediation->ShowAd(AdFormat::Interstitial, "I");
  // Showing uses up the loaded advert, so another load is needed before the next show.
  EXPECT_FALSE(f.svc.mediation->IsAdReady(AdFormat::Interstitial, "I"));
  ASSERT_TRUE(f.svc.mediation->overlay());
  const Vec2 close = f.svc.mediation->overlay()->closeButton.Center();
  f.Tap(close);  // countdown still running: nothing happens
  f.Tap({10, 10});
  EXPECT_TRUE(f.svc.mediation->overlay());
  f.RunFor(3.0);
  f.Tap({10, 10});  // outside the button
  EXPECT_TRUE(f.svc.mediation->overlay());
  f.Tap(close);
  EXPECT_FALSE(f.svc.mediation->overlay());
  // The three taps that had no effect leave no trace here, and hidden appears once.
  EXPECT_EQ(log.got, (std::vector<std::string>{"in loaded", "in revenue 0.500000", "in hidden"}));
}

TEST(Mediation, RewardedGrantsItsRewardOnlyAtTheEndOfItsCountdown) {
  for (bool watch : {false, true}) {
    ServicesFixture f(Ads("rewarded_length=5"));
    Init(f);
    EventLog log;
    log.Watch(f.svc.mediation->Rewarded, "rw");
    f.svc.mediation->LoadAd(AdFormat::Rewarded, "R");
    f.RunFor(1.0);
    f.svc.mediation->ShowAd(AdFormat::Rewarded, "R");
    // The two times lie on either side of the 5 s length. The close button works in both cases, so
    // only the reward depends on having watched to the end.
    f.RunFor(watch ? 5.1 : 4.8);
    f.Tap(f.svc.mediation->overlay()->closeButton.Center());
    std::vector<std::string> want = {"rw loaded", "rw revenue 0.002000"};
    if (watch) want.push_back("rw reward");
    // The reward, when there is one, comes before the hidden event, and revenue is paid even if
    // the viewer leaves early.
    want.push_back("rw hidden");
    EXPECT_EQ(log.got, want) << "watch " << watch;
  }
}

TEST(Mediation, ShowWithoutAReadyAdvertOrWithADisplayFailureReportsDisplayFailed) {
  ServicesFixture f(Ads("app_open.display_fail=1"));
  Init(f);
  EventLog log;
  log.Watch(f.svc.mediation->AppOpen, "ao");
  // Nothing has been loaded yet, so this first failure comes from the missing advert. The second,
  // after a successful load, comes from display_fail. Both raise the same event.
  f.svc.mediation->ShowAd(AdFormat::AppOpen, "A");
  EXPECT_TRUE(log.got.empty());  // never inside the call
  f.engine.Frame();
  f.svc.mediation->LoadAd(AdFormat::AppOpen, "A");
  f.RunFor(1.0);
  f.svc.mediation->ShowAd(AdFormat::AppOpen, "A");
  f.engine.Frame();
  EXPECT_EQ(log.got, (std::vector<std::string>{"ao display failed", "ao loaded", "ao display failed"}));
  EXPECT_FALSE(f.svc.mediation->overlay());
}

TEST(Mediation, BannerIsAStripOfOneSixthOfTheWidthAtTheBottomOnceLoadedAndShown) {
  ServicesConfig c = Ads("");
  // One sixth of 600 is 100, the height expected below. The strip's y of 0 is the bottom edge.
  c.screenWidth = 600;
  c.screenHeight = 1000;
  ServicesFixture f(c);
  Init(f);
  int loaded = 0, paid = 0;
  f.svc.mediation->Banner.OnAdLoadedEvent.Add([&](std::string, AdInfo) { ++loaded; });
  f.svc.mediation->Banner.OnAdRevenuePaidEvent.Add([&](std::string, AdInfo) { ++paid; });
  f.svc.mediation->CreateBanner("B", BannerPosition::BottomCenter);
  f.svc.mediation->SetBannerExtraParameter("B", "adaptive_banner", "true");
  EXPECT_EQ(f.svc.mediation->BannerExtraParameter("B", "adaptive_banner"), "true");
  // The request is remembered: the banner appears once its load finishes, without a second call.
  f.svc.mediation->ShowBanner("B");
  EXPECT_FALSE(f.svc.mediation->VisibleBannerRect());  // not loaded yet
  f.RunFor(1.0);
  ASSERT_TRUE(f.svc.mediation->VisibleBannerRect());
  auto r = *f.svc.mediation->VisibleBannerRect();
  EXPECT_FLOAT_EQ(r.h, 100.0f);
  EXPECT_FLOAT_EQ(r.y, 0.0f);
  EXPECT_FLOAT_EQ(r.w, 600.0f);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(paid, 1);
  f.svc.mediation->HideBanner("B");
  EXPECT_FALSE(f.svc.mediation->VisibleBannerRect());
  f.svc.mediation->DestroyBanner("B");
  // A destroyed banner cannot be brought back by showing it. It would have to be created again.
  f.svc.mediation->ShowBanner("B");
  EXPECT_FALSE(f.svc.mediation->VisibleBannerRect());
}

TEST(Mediation, InitialisingTwiceWhileRunningReportsOnceToEveryListener) {
  ServicesFixture f;
  int a = 0;
  f.svc.mediation->OnSdkInitializedEvent.Add([&] { ++a; });
  f.svc.mediation->OnSdkInitializedEvent.Add([&] { ++a; });
  f.svc.mediation->InitializeSdk();
  f.svc.mediation->InitializeSdk();
  f.RunFor(1.0);
  // Two listeners hear one report each. If the second InitializeSdk call caused its own report,
  // the sum would be 4.
  EXPECT_EQ(a, 2);
}

}  // namespace
}  // namespace ls::services
