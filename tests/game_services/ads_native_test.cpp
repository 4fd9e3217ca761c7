/*
 * Runs the advert controller inside a simulated game and checks native adverts, collapse adverts
 * and the revenue reports they cause. A test builds a ServicesGame from an advert settings string,
 * adds the controllers with a JSON configuration, waits for isInitialized where it needs adverts,
 * and then steps frames. Results are read from the controller's own fields and from recorded
 * traffic: plugin calls in the trace, log lines, analytics events and attribution records. Time is
 * counted in frames, so waits and gaps can be checked closely.
 */
#include "engine/render/camera.hpp"
#include "game/Ads/NativeAdItem.hpp"
#include "game_services_fixture.hpp"
#include "services/analytics/analytics.hpp"
#include "services/attribution/attribution.hpp"

namespace ls::game {
namespace {

using testing::Ads;
using testing::ServicesGame;

// Both values are JSON texts. The device list stays empty because a listed device does not reach
// isInitialized in the overlay test, and the tests here wait for that flag.
std::vector<DefaultFirebaseRemoteConfigItem> Config(const std::string& adConfig) {
  return {{"AdConfigParam", adConfig}, {"TestDevices", "[]"}};
}

// Picks the bridge events with this method name, in the order they were recorded. The result is a
// copy, so ask again after running more frames.
std::vector<nlohmann::json> PluginCalls(const ServicesGame& g, const std::string& method) {
  std::vector<nlohmann::json> out;
  for (auto& e : g.Events("android"))
    if (e["method"] == method) out.push_back(e);
  return out;
}

// Three seconds leave room for about thirty loads of 0.1 s, so exactly two calls show that loading
// stops at two held records and not that time ran out.
TEST(NativeAds, AtMostTwoRecordsAreHeldAndTheNextLoadFollowsOnTheNextFrame) {
  ServicesGame g(Ads("native.latency=0.1"));
  g.AddControllers(Config(R"({"showNative": true})"));
  ASSERT_TRUE(g.RunUntil([&] { return g.ads->isInitialized; }));
  g.RunFor(3.0);
  EXPECT_EQ(g.ads->nativeAdDatas.size(), 2u);
  EXPECT_EQ(PluginCalls(g, "loadNativeAd").size(), 2u);
  // at(0) throws when there was no call, which fails the test instead of reading past the end.
  EXPECT_EQ(PluginCalls(g, "initializePlugin").at(0)["args"], nlohmann::json::parse(R"(["NA_UNIT", 1920])"));
  // The prefix stops right after the id key, so it matches whatever id the record carries.
  EXPECT_EQ(g.Lines("[MAX AdsController] Native Ad Json Data: {\"id\":").size(), 2u);
}

// With no fill and no latency a load fails at once, so the time between two loads is the wait
// alone.
TEST(NativeAds, FailedLoadsWaitFiveTenFifteenSecondsOfGameTime) {
  ServicesGame g(Ads("native.fill=0,native.latency=0"));
  g.AddControllers(Config(R"({"showCollapse": true})"));
  ASSERT_TRUE(g.RunUntil([&] { return g.ads->isInitialized; }));
  // Counted from the first load, the next ones fall at about 5, 15 and 30 s (5, 5 + 10, 5 + 10 +
  // 15), so 32 s take in the fourth.
  g.RunFor(32.0);
  auto loads = PluginCalls(g, "loadNativeAd");
  // The loop reads up to loads[3]; stopping here keeps it in range.
  ASSERT_GE(loads.size(), 4u);
  const double waits[] = {5, 10, 15};
  // The tolerance of 0.05 s is three frames at 60 per second.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(loads[i + 1]["t"].get<double>() - loads[i]["t"].get<double>(), waits[i], 0.05) << i;
}

// An empty configuration object leaves showNative and showCollapse off, and then the plugin is not
// even initialised.
TEST(NativeAds, BothFlagsOffLoadNothingAndCollapseStaysClosed) {
  ServicesGame g;
  g.AddControllers(Config("{}"));
  ASSERT_TRUE(g.RunUntil([&] { return g.ads->isInitialized; }));
  g.RunFor(2.0);
  EXPECT_TRUE(PluginCalls(g, "initializePlugin").empty());
  EXPECT_TRUE(PluginCalls(g, "loadNativeAd").empty());
  EXPECT_FALSE(g.ads->CanShowCollapse());
}

TEST(NativeAds, ItemsTakeRecordsAndRemoveThemWhenDisabled) {
  ServicesGame g(Ads("native.latency=0.1"));
  g.AddControllers(Config(R"({"showNative": true})"));
  GameObject& slot = g.engine.CreateObject("NativeSlot");
  // There is no camera yet, so the world position is expected unchanged in the plugin call: 300
  // and 400.
  slot.transform().set_position({300, 400, 0});
  auto& item = slot.AddComponent<NativeAdItem>();
  ASSERT_TRUE(g.RunUntil([&] { return item.adLoaded; }));
  auto shows = PluginCalls(g, "showNativeAd");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0]["args"], nlohmann::json::array({item.Id(), 300.0, 400.0, "w42"}));
  EXPECT_EQ(g.Lines("[MAX AdsController]Show Native 1080 1920").size(), 1u);
  // Kept now because the slot is enabled again later, while the last removal must still name this
  // first record.
  const int id = item.Id();
  // With a main camera the item's world position goes through it.
  GameObject& camObject = g.engine.CreateObject("Main Camera");
  camObject.tag = "MainCamera";
  camObject.transform().set_position({0, 0, -10});
  Camera& cam = camObject.AddComponent<Camera>();
  GameObject& slot2 = g.engine.CreateObject("NativeSlot2");
  slot2.transform().set_position({1.5f, -2, 0});
  auto& item2 = slot2.AddComponent<NativeAdItem>();
  ASSERT_TRUE(g.RunUntil([&] { return item2.adLoaded; }));
  // Worked out with the same camera, so the test pins that the item uses the projection, not the
  // projection's own numbers.
  const Vec3 want = cam.WorldToScreenPoint({1.5f, -2, 0});
  auto shows2 = PluginCalls(g, "showNativeAd");
  // back() is the newest show call, the one made for item2; the one for the first item comes
  // before it.
  EXPECT_NEAR(shows2.back()["args"][1].get<double>(), want.x, 0.01);
  EXPECT_NEAR(shows2.back()["args"][2].get<double>(), want.y, 0.01);
  slot.SetActive(false);
  slot.SetActive(true);   // re-enabled: waits for its next record...
  slot.SetActive(false);  // ...and sends the earlier id again if disabled first
  auto removes = PluginCalls(g, "removeUsedNativeAd");
  // The number of removals is left open; only the id in the last one is fixed.
  ASSERT_GE(removes.size(), 1u);
  EXPECT_EQ(removes.back()["args"], nlohmann::json::array({id}));
}

// The item is present all along, yet both records stay in the list: with showNative off it takes
// none, and they remain for the collapse advert.
TEST(NativeAds, WithShowNativeOffItemsWaitAndRecordsServeOnlyCollapse) {
  ServicesGame g(Ads("native.latency=0.1"));
  g.AddControllers(Config(R"({"showCollapse": true})"));
  auto& item = g.engine.CreateObject("NativeSlot").AddComponent<NativeAdItem>();
  ASSERT_TRUE(g.RunUntil([&] { return g.ads->isInitialized; }));
  g.RunFor(2.0);
  EXPECT_FALSE(item.adLoaded);
  EXPECT_EQ(g.ads->nativeAdDatas.size(), 2u);
  EXPECT_TRUE(g.ads->CanShowCollapse());  // the first collapse: allowed as soon as a record is held
}

TEST(NativeAds, ASceneChangeDropsTheWaitingDisplayAndTwoItemsShareRecordsInTurn) {
  ServicesGame g(Ads("native.latency=3"));
  // The scene builds nothing; loading it serves only to trigger the scene change.
  g.engine.scenes().Register("Main", [](Engine&) { return true; });
  g.AddControllers(Config(R"({"showNative": true})"));
  GameObject& a = g.engine.CreateObject("SlotA");
  // Object A must outlive the load, so that the test sees a living item whose wait was dropped and
  // not a destroyed one.
  g.engine.DontDestroyOnLoad(a);
  auto& itemA = a.AddComponent<NativeAdItem>();
  ASSERT_TRUE(g.RunUntil([&] { return g.ads->isInitialized; }));
  // One frame lets the item start waiting before the scene changes.
  g.engine.Frame();
  g.engine.scenes().LoadScene("Main");  // while A's display routine waits for a record
  // Two loads of 3 s each fit into 8 s, so records are there to take and the item stays empty only
  // because its wait is gone.
  g.RunFor(8.0);
  EXPECT_FALSE(itemA.adLoaded);
  EXPECT_EQ(g.ads->nativeAdDatas.size(), 2u);
  // Disabled and enabled again it asks anew; a second item asks too: each takes one record.
  a.SetActive(false);
  a.SetActive(true);
  GameObject& b = g.engine.CreateObject("SlotB");
  auto& itemB = b.AddComponent<NativeAdItem>();
  // These 12 frames are far shorter than the 3 s latency, so both items must be served from the
  // two records already held.
  g.RunFor(0.2);
  EXPECT_TRUE(itemA.adLoaded);
  EXPECT_TRUE(itemB.adLoaded);
  // Different ids show that one record was not handed to both items.
  EXPECT_NE(itemA.Id(), itemB.Id());
}

TEST(CollapseAds, TheGapRefusesAtNineteenSecondsAndTheBannerReturnsOnClose) {
  ServicesGame g(Ads("native.latency=0.1"));
  g.AddControllers(Config(R"({"showCollapse": true, "collapseGap": 20})"));
  ASSERT_TRUE(g.RunUntil([&] { return g.ads->isInitialized; }));
  g.RunFor(2.0);
  g.ads->ShowCollapse();
  EXPECT_TRUE(g.ads->isCollapseAdShowing);
  EXPECT_TRUE(g.ads->isAnyAdShowing);
  EXPECT_FALSE(g.svc.mediation->VisibleBannerRect());  // hidden while the collapse advert shows
  EXPECT_FALSE(g.ads->CanShowCollapse());
  // Checked before the close button is reached through it below.
  ASSERT_TRUE(g.svc.nativePlugin->collapse());
  g.RunFor(2.5);  // past a bait advert's delay too
  g.Tap(g.svc.nativePlugin->collapse()->closeButton.Center());
  // Tap has already run one frame; this further one lets the closing reach the controller's flags.
  g.engine.Frame();
  EXPECT_FALSE(g.ads->isCollapseAdShowing);
  EXPECT_FALSE(g.ads->isAnyAdShowing);
  EXPECT_TRUE(g.svc.mediation->VisibleBannerRect());
  // The gap counts from the closing. Counted from the showing, 2.5 + 19 = 21.5 s would already
  // exceed 20 and the next check would fail.
  g.RunFor(19.0);
  EXPECT_FALSE(g.ads->CanShowCollapse());
  // 1140 frames plus these 63 make 1203, just past the 1200 frames of a 20 s gap.
  g.RunFor(1.05);
  EXPECT_TRUE(g.ads->CanShowCollapse());
}

// With a rate of 0.25 the chance runs 0.25, 0.5, 0.75, 1, so the fourth collapse advert in a row
// without bait must be bait; after a bait one the count starts again.
TEST(CollapseAds, BaitChanceGrowsByTheRateWithEveryCollapseSinceTheLastBaitOne) {
  // Several seeds give several random sequences, so the rule is not tied to one lucky order.
  for (uint64_t seed : {1u, 2u, 3u}) {
    ServicesGame g(Ads("native.latency=0"), seed);
    g.AddControllers(Config(R"({"showCollapse": true, "collapseGap": 0, "baitRate": 0.25})"));
    ASSERT_TRUE(g.RunUntil([&] { return g.ads->isInitialized; }));
    int sinceBait = 0;
    for (int show = 0; show < 12; ++show) {
      // After each show a new record may still have to load, hence the wait of up to 5 s.
      ASSERT_TRUE(g.RunUntil([&] { return g.ads->CanShowCollapse(); }, 5.0));
      g.ads->ShowCollapse();
      // Counted before the comparison because the show just made is part of its own chance: the
      // first one after a bait advert has 0.25, not 0.
      ++sinceBait;
      EXPECT_FLOAT_EQ(g.ads->lastBaitChance, 0.25f * static_cast<float>(sinceBait)) << "seed " << seed;
      // The second argument of the plugin call tells whether this advert is bait.
      const bool bait = PluginCalls(g, "showCollapseAd").back()["args"][1];
      EXPECT_TRUE(bait || sinceBait < 4) << "a chance of 1 is always bait";
      if (bait) sinceBait = 0;
      // Closes the advert by a direct plugin call, so the delayed close button of a bait advert
      // need not be waited for.
      g.svc.nativePlugin->Handle("removeUsedCollapseAd", {});
      g.engine.Frame();
      g.engine.Frame();
    }
  }
}

TEST(NativeAds, BadPluginPayloadsAreReportedAndChangeNothingElse) {
  ServicesGame g(Ads("native.fill=0"));
  g.AddControllers(Config(R"({"showCollapse": true})"));
  ASSERT_TRUE(g.RunUntil([&] { return g.ads->isInitialized; }));
  // Set by hand to show that even an unreadable answer ends the loading state; otherwise no
  // further load could be told from a stuck one.
  g.ads->isLoadingNative = true;
  g.ads->ReceiveMessage("OnCompleLoadNativeAd", "maybe");
  EXPECT_FALSE(g.ads->isLoadingNative);
  EXPECT_EQ(g.Lines("[MAX AdsController] OnCompleLoadNativeAd: 'maybe' is not").size(), 1u);
  // Spaces and capitals do not matter: this counts as true and leaves the attempt counter at zero.
  g.ads->ReceiveMessage("OnCompleLoadNativeAd", " TRUE ");
  EXPECT_EQ(g.ads->nativeAttempt, 0);
  // Three ways to be wrong: text that is no JSON, JSON that is no object, and an object whose id
  // is not a number.
  for (const char* bad : {"{bad", "[1]", R"({"id": "seven"})"}) {
    g.ads->ReceiveMessage("OnGetNativeAd", bad);
    EXPECT_TRUE(g.ads->nativeAdDatas.empty()) << bad;
  }
  // Counted by hand because Lines does not look at the level, and these must be errors.
  size_t errors = 0;
  for (auto& l : g.log)
    if (l.level == LogLevel::Error &&
        l.text.rfind("[MAX AdsController] OnGetNativeAd: not a native record", 0) == 0)
      ++errors;
  EXPECT_EQ(errors, 3u);
  g.ads->ReceiveMessage("OnGetIDFV", "vendor-1");
  g.ads->ReceiveMessage("OnReceiveMessage", "hello");
  EXPECT_EQ(g.ads->idfv, "vendor-1");
  EXPECT_EQ(g.Lines("IDFV: vendor-1").size(), 1u);
  EXPECT_EQ(g.Lines("[MAX AdsController][iOS Native Plugin] hello").size(), 1u);
}

TEST(AdRevenue, EveryPaidImpressionGivesOneAttributionRecordAndOneAdImpressionEvent) {
  // 0.125 is exact in binary, so the amounts below can be compared with plain equality.
  ServicesGame g(Ads("revenue=0.125,native.latency=0.1,banner_refresh=0"));
  g.AddControllers(Config(R"({"showNative": true, "showCollapse": true})"));
  ASSERT_TRUE(g.RunUntil([&] { return g.ads->isInitialized; }));
  // The default gaps are 20 s for appOpenGap and 25 s for interGap, which this wait and the one
  // before the interstitial cover.
  g.RunFor(30.0);  // banner shown and paid; natives loaded
  g.ads->ShowAppOpen();
  g.CloseOverlay();
  g.RunFor(25.0);
  g.ads->ShowInterstitial();
  g.CloseOverlay();
  g.ads->ShowRewarded();
  // The rewarded advert stays up for six seconds before its close button is looked for.
  g.CloseOverlay(6.0);
  g.ads->ShowCollapse();
  g.RunFor(0.2);
  const auto& events = g.svc.analytics->events();
  std::vector<std::string> formats;
  for (auto& e : events) {
    ASSERT_EQ(e["event"], "ad_impression");
    std::vector<std::string> names;
    for (auto& p : e["params"]) names.push_back(p["name"]);
    // Fixes the names and their order, on which the reads by index rely: 3 is the format, 4 the
    // value, 5 the currency.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                               "value", "currency"}));
    EXPECT_EQ(e["params"][0]["value"], "AppLovin");
    EXPECT_EQ(e["params"][4]["value"], 0.125);
    EXPECT_EQ(e["params"][5]["value"], "USD");
    formats.push_back(e["params"][3]["value"]);
  }
  // There is no NATIVE entry although records were loaded: without an item to display them,
  // loading alone pays nothing.
  EXPECT_EQ(formats, (std::vector<std::string>{"BANNER", "APPOPEN", "INTER", "REWARDED", "COLLAPSE"}));
  std::vector<nlohmann::json> revenue;
  for (auto& r : g.svc.attribution->records())
    if (r["kind"] == "ad_revenue") revenue.push_back(r);
  ASSERT_EQ(revenue.size(), 5u);
  for (auto& r : revenue) {
    EXPECT_EQ(r["source"], "applovin_max_sdk");
    EXPECT_EQ(r["revenue"], 0.125);
    EXPECT_EQ(r["currency"], "USD");
    EXPECT_EQ(r["network"], "SimNetwork");
  }
  // Entries follow the order of showing: 2 is the interstitial, and 4 the collapse advert, which
  // is reported under the native unit.
  EXPECT_EQ(revenue[2]["adUnit"], "IN_UNIT");
  EXPECT_EQ(revenue[4]["adUnit"], "NA_UNIT");
}

TEST(AdRevenue, NativeCardsAndCollapseAdvertsAreToldApartInTheReports) {
  ServicesGame g(Ads("revenue=0.125,native.latency=0.1,banner_refresh=0"));
  g.AddControllers(Config(R"({"showNative": true, "showCollapse": true, "collapseGap": 0})"));
  ASSERT_TRUE(g.RunUntil([&] { return g.ads->isInitialized; }));
  g.RunFor(3.0);  // two records held
  g.engine.CreateObject("NativeSlot").AddComponent<NativeAdItem>();
  g.RunFor(0.5);
  // The card must be on screen before the collapse advert is shown, since the order of the reports
  // is compared below.
  ASSERT_EQ(PluginCalls(g, "showNativeAd").size(), 1u);
  g.RunFor(1.0);
  g.ads->ShowCollapse();
  g.RunFor(0.2);
  ASSERT_TRUE(g.ads->isCollapseAdShowing);
  std::vector<std::string> formats;
  // The banner also pays during the run, so its events are left out of the comparison.
  for (auto& e : g.svc.analytics->events())
    if (e["params"][3]["value"] != "BANNER") formats.push_back(e["params"][3]["value"]);
  EXPECT_EQ(formats, (std::vector<std::string>{"NATIVE", "COLLAPSE"}));
  std::vector<std::string> placements;
  // Cards and collapse advertisements share one ad unit, so only the placement tells their records
  // apart.
  for (auto& r : g.svc.attribution->records())
    if (r["kind"] == "ad_revenue" && r["adUnit"] == "NA_UNIT") placements.push_back(r["placement"]);
  EXPECT_EQ(placements, (std::vector<std::string>{"native", "collapse"}));
}

TEST(AdRevenue, ANativeRevenueMessageWithoutARevenueNumberReportsNothing) {
  ServicesGame g;
  g.StartAndInitialize();
  // Events may already have been reported during start-up, so the checks compare with this count
  // and not with zero.
  const size_t before = g.svc.analytics->events().size();
  for (const char* bad : {"not json", "[]", R"({"revenue": "1.0"})", R"({"adUnitId": "x"})"})
    g.ads->ReceiveMessage("OnNativeAdRevenue", bad);
  EXPECT_EQ(g.svc.analytics->events().size(), before);
  // A whole number is accepted as revenue, and fields left out of the message do not hold the
  // event back.
  g.ads->ReceiveMessage("OnNativeAdRevenue", R"({"adUnitId": "N", "adFormat": "NATIVE", "revenue": 2})");
  EXPECT_EQ(g.svc.analytics->events().size(), before + 1);
}

}  // namespace
}  // namespace ls::game
