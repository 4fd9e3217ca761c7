/*
 * Drives the ads controller through simulated launches and checks which ads it lets show, which it
 * refuses and what each caller is told. A test builds its own game, so log, clock and stored
 * preferences start fresh, then initializes the controllers and moves time with RunFor, since
 * loads, gaps and retries depend on it. CloseOverlay ends the ad on screen, and its argument
 * decides whether a rewarded ad was watched long enough. Outcomes are read from the controller's
 * fields, the log lines and the recorded ad events. Preferences and remote values have to be in
 * place before initialization.
 */
#include "game_services_fixture.hpp"

namespace ls::game {
namespace {

using testing::Ads;
using testing::ServicesGame;

// Records a show callback's answer. The count matters because value starts false: calls of 1 with
// false is a refusal, calls of 0 is no answer yet. Fn captures this, so the Result must outlive
// the callback.
struct Result {
  int calls = 0;
  bool value = false;
  std::function<void(bool)> Fn() {
    return [this](bool v) {
      ++calls;
      value = v;
    };
  }
};

TEST(AdsController, StartUpOrderAndTheFirstInterstitialIsAllowedAtOnce) {
  ServicesGame g;
  g.StartAndInitialize();
  std::vector<std::string> seen;
  for (auto& l : g.log)
    if (l.text.rfind("[MAX AdsController] ", 0) == 0 || l.text.rfind("Initialize Adjust", 0) == 0)
      seen.push_back(l.text);
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[0], "[MAX AdsController] Waiting for Firebase Remote Config...");
  EXPECT_EQ(seen[1], "[MAX AdsController] Initializing Sdk");
  EXPECT_EQ(seen[2], "[MAX AdsController] Initializing Ads");
  // Searched for anywhere in the list, so its place among the controller's own lines is left open.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Initialize Adjust tok"), seen.end());
  EXPECT_EQ(g.ads->gaid.size(), 36u);
  EXPECT_TRUE(g.svc.attribution->started());
  g.RunFor(1.0);
  EXPECT_TRUE(g.ads->isBannerShown);
  ASSERT_TRUE(g.svc.mediation->VisibleBannerRect());
  // A sixth of 1080 gives a banner 180 high.
  EXPECT_FLOAT_EQ(g.svc.mediation->VisibleBannerRect()->h, 1080.0f / 6.0f);
  Result r;
  EXPECT_TRUE(g.ads->CanShowInterstitial());
  g.ads->ShowInterstitial(r.Fn());
  EXPECT_EQ(g.ads->showInterstitialCount, 1);
  EXPECT_FALSE(g.ads->isAnyAdShowing);  // an interstitial does not set it
  g.CloseOverlay();
  EXPECT_EQ(r.calls, 1);
  EXPECT_TRUE(r.value);
}

TEST(AdsController, GapComparisonIsAtLeastNotGreaterThan) {
  ServicesGame g;
  g.StartAndInitialize();
  g.RunFor(1.0);
  g.RunFor(30.0);
  const float now = g.engine.time().time();
  // Back-dating the last show avoids waiting. The 30 seconds run beforehand keep now - 25 above
  // zero, and the assert confirms that float rounding left exactly 25, without which the boundary
  // would not be tested.
  g.ads->timeShowInterstitial = now - 25.0f;
  ASSERT_EQ(now - g.ads->timeShowInterstitial, 25.0f);
  EXPECT_TRUE(g.ads->CanShowInterstitial());
  // The elapsed time drops to about 24.999, just under the gap.
  g.ads->timeShowInterstitial += 0.001f;
  EXPECT_FALSE(g.ads->CanShowInterstitial());
  // App open has its own timestamp and a 20 second gap, so it is allowed while the interstitial is
  // still held back.
  g.ads->timeShowAppOpen = now - 20.0f;
  EXPECT_TRUE(g.ads->CanShowAppOpen());
}

TEST(AdsController, InterstitialTenSecondsAfterARewardedCloseIsRefusedAtOnce) {
  ServicesGame g;
  g.StartAndInitialize();
  g.RunFor(1.0);
  Result rw;
  g.ads->ShowRewarded(rw.Fn());
  EXPECT_TRUE(g.ads->isAnyAdShowing);
  g.CloseOverlay(6.0);  // watched past the reward
  EXPECT_EQ(rw.calls, 1);
  EXPECT_TRUE(rw.value);
  // A first interstitial needs no wait, so this refusal comes from the rewarded close: 10 seconds
  // is less than the 25 second gap.
  g.RunFor(10.0);
  Result in;
  g.ads->ShowInterstitial(in.Fn());
  EXPECT_EQ(in.calls, 1);
  EXPECT_FALSE(in.value);
  EXPECT_EQ(g.ads->showInterstitialCount, 0);
  EXPECT_FALSE(g.svc.mediation->overlay());
  std::vector<std::string> results;
  for (auto& e : g.Events("ad"))
    if (e["op"] == "result")
      results.push_back(e["format"].get<std::string>() + " " + e["why"].get<std::string>());
  EXPECT_EQ(results, (std::vector<std::string>{"rewarded rewarded", "inter refused"}));
}

TEST(AdsController, RewardedClosedEarlyAnswersFalseAndNothingReadyShowsTheNoticeWithoutLoading) {
  ServicesGame g;
  g.StartAndInitialize();
  g.RunFor(1.0);
  Result early;
  g.ads->ShowRewarded(early.Fn());
  // One second is too short to earn the reward; the other tests use 6.
  g.CloseOverlay(1.0);
  EXPECT_EQ(early.calls, 1);
  EXPECT_FALSE(early.value);
  // The close started a new load; show again before it lands: nothing is ready.
  const size_t loads = g.Lines("[MAX AdsController] Loading Rewarded").size();
  // No time runs between the close and this show, so the new load cannot have landed. The
  // unchanged count then proves that the failed show starts no load itself.
  Result none;
  g.ads->ShowRewarded(none.Fn());
  EXPECT_EQ(none.calls, 1);
  EXPECT_FALSE(none.value);
  EXPECT_EQ(g.Lines("[MAX AdsController] Loading Rewarded").size(), loads);
}

TEST(AdsController, AppOpenOnResumeIsRefusedWhileARewardedShowsButNotHeldByAnInterstitial) {
  ServicesGame g;
  g.StartAndInitialize();
  // Outlasts the 20 second app-open gap, leaving the rewarded ad as the reason for the refusal on
  // resume.
  g.RunFor(30.0);
  g.ads->ShowRewarded();
  g.engine.SendPause(true);
  g.engine.SendPause(false);
  EXPECT_EQ(g.svc.mediation->overlay()->format, services::AdFormat::Rewarded);
  g.CloseOverlay(6.0);
  g.RunFor(30.0);
  g.ads->ShowInterstitial();
  g.ads->timeShowAppOpen = g.engine.time().time() - 20.0f;  // only the gap could hold it back
  EXPECT_FALSE(g.ads->isAnyAdShowing);
  EXPECT_TRUE(g.ads->IsAppOpenReady());
  EXPECT_TRUE(g.ads->CanShowAppOpen());
}

TEST(AdsController, FailedLoadsRetryAfterFiveTenFifteenTwentyTwentyFiveSecondsThenStopUntilASceneChange) {
  // Every interstitial load fails, and without latency the spacing of the load lines is the retry
  // wait itself.
  ServicesGame g(Ads("inter.fill=0,latency=0"));
  g.engine.scenes().Register("Main", [](Engine&) { return true; });
  g.StartAndInitialize();
  // The waits add up to 75 seconds, so the remaining 45 would reveal a seventh load.
  g.RunFor(120.0);
  auto loads = g.Lines("[MAX AdsController] Loading Interstitial");
  ASSERT_EQ(loads.size(), 6u);
  const double waits[] = {5, 10, 15, 20, 25};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(loads[i + 1].t - loads[i].t, waits[i], 0.05) << i;
  EXPECT_EQ(g.Lines("[MAX AdsController] Interstitial loading failed").size(), 6u);
  EXPECT_EQ(g.ads->interstitialAttempt, 6);
  g.engine.scenes().LoadScene("Main");
  g.engine.Frame();
  g.engine.Frame();
  EXPECT_EQ(g.Lines("[MAX AdsController] Loading Interstitial").size(), 7u);
  // The scene change resets the counter and the new load fails once, hence 1 and not 7.
  EXPECT_EQ(g.ads->interstitialAttempt, 1);
}

TEST(AdsController, RetriesWaitInRealTimeWhateverTheTimeScale) {
  ServicesGame g(Ads("inter.fill=0,latency=0"));
  g.StartAndInitialize();
  g.engine.time().set_timeScale(0.25f);
  g.RunFor(6.0);
  // At a quarter speed 6 real seconds are only 1.5 scaled ones, too few for the 5 second wait. The
  // second load shows that real time counts; the third would come 10 seconds later.
  EXPECT_EQ(g.Lines("[MAX AdsController] Loading Interstitial").size(), 2u);
}

TEST(AdsController, AdsRemovedClosesAppOpenInterstitialAndBannerButNotRewarded) {
  ServicesGame g;
  // Set before start-up, so that not even the first interstitial load is requested.
  g.prefs->SetInt("AdsRemoved", 1);
  g.StartAndInitialize();
  g.RunFor(30.0);
  Result ao, in, rw;
  g.ads->ShowAppOpen(ao.Fn());
  g.ads->ShowInterstitial(in.Fn());
  EXPECT_EQ(ao.calls, 1);
  EXPECT_FALSE(ao.value);
  EXPECT_EQ(in.calls, 1);
  EXPECT_FALSE(in.value);
  EXPECT_FALSE(g.ads->isBannerShown);
  EXPECT_FALSE(g.svc.mediation->VisibleBannerRect());
  EXPECT_TRUE(g.Lines("[MAX AdsController] Loading Interstitial").empty());
  g.ads->ShowRewarded(rw.Fn());
  g.CloseOverlay(6.0);
  EXPECT_TRUE(rw.value);
}

TEST(AdsController, TestModeUsesThePlaceholderIdsRewardedAndNativeShareTheInterstitialOne) {
  ServicesGame g;
  g.AddControllers({{"AdConfigParam", "{}"}, {"TestDevices", "[]"}}, /*testAds=*/true);
  const AdsController& a = *g.ads;
  EXPECT_EQ(a.AppOpenId(), "TEST_APP_OPEN_ANDROID");
  EXPECT_EQ(a.BannerId(), "TEST_BANNER_ANDROID");
  EXPECT_EQ(a.InterstitialId(), "TEST_INTERSTITIAL_ANDROID");
  EXPECT_EQ(a.RewardedId(), "TEST_INTERSTITIAL_ANDROID");
  EXPECT_EQ(a.NativeId(), "TEST_INTERSTITIAL_ANDROID");
  // AddControllers does not wait for initialization as the other tests' start-up does, so the wait
  // is done here.
  ASSERT_TRUE(g.RunUntil([&] { return a.isInitialized; }));
  g.RunFor(1.0);
  EXPECT_TRUE(a.IsInterstitialReady());
  EXPECT_TRUE(a.IsRewardedReady());  // the shared id keeps the formats apart
}

TEST(AdsController, ATestDeviceIsNotInitialisedAndItsOverlayButtonStartsTheSdk) {
  // The plugin's id for this data dir is stable; learn it first, then list it as a test device.
  std::string id;
  {
    ServicesGame probe;
    id = probe.svc.nativePlugin->advertisingId();
  }
  ServicesGame g;
  g.svc.nativePlugin->advertisingId();  // same seed, same id
  ASSERT_EQ(g.svc.nativePlugin->advertisingId(), id);
  g.AddControllers({{"AdConfigParam", "{}"}, {"TestDevices", "[\"" + id + "\"]"}});
  g.RunFor(5.0);
  EXPECT_TRUE(g.ads->IsTestDevice());
  EXPECT_FALSE(g.ads->isInitialized);
  EXPECT_FALSE(g.svc.mediation->IsInitialized());
  auto lines = g.ads->DebugLines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "<b>App Open Attempt:</b> 0");
  EXPECT_EQ(lines[9], "<b>Native Count:</b> 0");
  // Matched by prefix, as the clock reads slightly under the 5 seconds run.
  EXPECT_EQ(lines[13].rfind("<b>Time:</b> 4.9", 0), 0u) << lines[13];
  g.ads->enableTestAd = true;
  g.ads->PressInitializeSdk();
  g.ads->PressInitializeSdk();  // twice before the report: InitializeAds runs twice
  g.RunFor(1.0);
  EXPECT_TRUE(g.ads->isInitialized);
  EXPECT_EQ(g.svc.mediation->testDeviceIds(), (std::vector<std::string>{id}));
  EXPECT_EQ(g.Lines("[MAX AdsController] Initializing Ads").size(), 2u);
  lines = g.ads->DebugLines();
  ASSERT_EQ(lines.size(), 15u);
  // The remote value was an empty object, so these are the controller's defaults, including the 25
  // and 20 second gaps.
  EXPECT_EQ(
      lines[14].rfind(
          "<b>Ad Config Param:</b>{\"interGap\":25,\"appOpenGap\":20,\"collapseGap\":20,\"showNative\":false",
          0),
      0u)
      << lines[14];
}

TEST(AdsController, AnIdNotListedAsTestDeviceIsNoTestDevice) {
  ServicesGame g;
  g.AddControllers({{"AdConfigParam", "{}"}, {"TestDevices", "[\"SOMEONE-ELSE\"]"}});
  // An unlisted device initializes by itself, with no button press.
  ASSERT_TRUE(g.RunUntil([&] { return g.ads->isInitialized; }));
  EXPECT_FALSE(g.ads->IsTestDevice());
  for (auto& c : g.ads->gaid) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_FALSE(g.ads->IsTestDevice());  // compared exactly
}

}  // namespace
}  // namespace ls::game
