/*
 * Exercises the set-up code against the real asset files: the printed notification plan, the
 * creation of the service controllers, and a longer seeded session. Assets locates those files and
 * Capture turns output written to a FILE into a string for parsing. The session test condenses a
 * whole run into its trace, so that two runs can be compared as text.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/PushNotification/PushNotification.hpp"
#include "game/ServicesSetup.hpp"
#include "game_services_fixture.hpp"
#include "services/clock/wall_clock.hpp"

namespace ls::game {
namespace {

using testing::ServicesGame;

// Without the variable the path is relative, so the tests then depend on the working directory.
std::string Assets() {
  const char* a = std::getenv("LIFTSHINE_ASSETS");
  return a != nullptr ? a : "assets";
}

// The stream allocates and grows the buffer itself. buf and len are only dependable after a flush
// or close, so fclose must come before the copy, and the buffer is then the caller's to free.
std::string Capture(const std::function<void(std::FILE*)>& fn) {
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* f = open_memstream(&buf, &len);
  fn(f);
  std::fclose(f);
  std::string s(buf, len);
  std::free(buf);
  return s;
}

TEST(ServicesSetup, NotificationsCommandOnAMondayAtHalfPastSevenListsFourteenSlots) {
  const std::string dir = ::testing::TempDir() + "/liftshine_gs_notif_cmd";
  // The path is the same on each run, so files left by an earlier one must go before the game
  // reads the directory.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  services::ServicesConfig c;
  c.dataDir = dir;
  c.now = services::ParseLocalDateTime("2027-01-04 07:30");
  ServicesGame g(c);
  int rc = 0;
  const std::string out =
      Capture([&](std::FILE* f) { rc = BuildAndPrintNotificationPlan(g.engine, Assets(), dir, f, stderr); });
  EXPECT_EQ(rc, 0);
  std::vector<std::string> weekly;
  std::istringstream in(out);
  bool inWeekly = false;
  for (std::string line; std::getline(in, line);) {
    // The headings switch collecting on and off and are not collected themselves. Lines before the
    // weekly heading are ignored.
    if (line.rfind("Weekly plan", 0) == 0)
      inWeekly = true;
    else if (line.rfind("One-time", 0) == 0)
      inWeekly = false;
    else if (inWeekly)
      weekly.push_back(line);
  }
  ASSERT_EQ(weekly.size(), 14u) << out;
  EXPECT_EQ(weekly.front().rfind("Mon 2027-01-04 08:00  every 7 days  ", 0), 0u) << weekly.front();
  EXPECT_EQ(weekly.back().rfind("Sun 2027-01-10 19:00  every 7 days  ", 0), 0u) << weekly.back();
  // Texts from the right lists: Monday morning's titles on the first line, weekend evening's on the last.
  PushNotification texts;
  std::string err;
  ASSERT_TRUE(LoadNotificationTexts(Assets() + "/data/notifications.json", texts, &err)) << err;
  // The two spaces before and the dash after mark the title's ends, so a title that is merely the
  // beginning of a longer one does not match.
  auto fromList = [](const std::string& line, const std::vector<std::string>& titles) {
    for (auto& t : titles)
      if (line.find("  " + t + " - ") != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(fromList(weekly[0], texts.morningMondayTitle)) << weekly[0];
  EXPECT_TRUE(fromList(weekly[1], texts.eveningMondayTitle)) << weekly[1];
  EXPECT_TRUE(fromList(weekly[2], texts.morningDayTitle)) << weekly[2];
  EXPECT_TRUE(fromList(weekly[13], texts.eveningWeekendTitle)) << weekly[13];
}

TEST(ServicesSetup, TheAuthoredControllersStartAndBadAssetsCreateNothing) {
  {
    ServicesGame g;
    ASSERT_TRUE(AddServiceControllers(g.engine, Assets()));
    ASSERT_TRUE(g.RunUntil(
        [] { return AdsController::Instance.IsAlive() && AdsController::Instance->isInitialized; }));
    EXPECT_TRUE(AdsController::Instance->GetAdConfigParam().showCollapse);
    EXPECT_EQ(AdsController::Instance->RewardedId(), "ls-rewarded-android");
  }
  const std::string dir = ::testing::TempDir() + "/liftshine_gs_bad_assets";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/data");
  // The notification texts are valid here, so the refusal can only come from services.json.
  std::filesystem::copy_file(Assets() + "/data/notifications.json", dir + "/data/notifications.json");
  std::ofstream(dir + "/data/services.json") << R"({"remoteDefaults": [], "ads": {"appOpenIdAndroid": 5}})";
  ServicesGame g;
  const size_t objects = g.engine.ObjectCount();
  EXPECT_FALSE(AddServiceControllers(g.engine, dir));
  // An unchanged count means that the bad field was found before any object was created, leaving
  // no half-built set of controllers.
  EXPECT_EQ(g.engine.ObjectCount(), objects);
  ASSERT_FALSE(g.log.empty());
  EXPECT_NE(g.log.back().text.find("ads: field 'appOpenIdAndroid' must be a text"), std::string::npos)
      << g.log.back().text;
}

TEST(ServicesSetup, ASeededRunReplaysTheSameTraceAndLogsNoOtherErrors) {
  // Plays six rounds of 20 simulated seconds and returns the trace, one JSON record per line. The
  // seed is the only thing that differs between calls.
  auto run = [](uint64_t seed) {
    // The wall clock is fixed too: without --now the notification times follow the real clock.
    services::ServicesConfig c = testing::Ads("fill=0.6,display_fail=0.2,native.latency=0.7");
    c.now = services::ParseLocalDateTime("2027-01-06 15:00");
    ServicesGame g(c, seed);
    EXPECT_TRUE(AddServiceControllers(g.engine, Assets()));
    for (int round = 0; round < 6; ++round) {
      g.RunFor(10.0);
      if (AdsController::Instance.IsAlive()) {
        AdsController::Instance->ShowInterstitial();
        AdsController::Instance->ShowRewarded();
        AdsController::Instance->ShowCollapse();
      }
      g.RunFor(7.0);
      // With fill and display failures left to chance an advert may not be up, hence the test
      // before the tap.
      if (g.svc.mediation->overlay()) g.Tap(g.svc.mediation->overlay()->closeButton.Center());
      g.RunFor(3.0);
      if (g.svc.nativePlugin->collapse()) g.Tap(g.svc.nativePlugin->collapse()->closeButton.Center());
    }
    for (auto& l : g.log) {  // offline, the fetch failure is the one expected error
      if (l.text != "Fetch failed!") {
        EXPECT_NE(l.level, LogLevel::Error) << l.text;
      }
    }
    std::string all;
    for (auto& j : g.trace) all += j.dump() + "\n";
    return all;
  };
  const std::string a = run(11), b = run(11);
  EXPECT_EQ(a, b);
  // Two empty traces would also be equal, so this makes sure that something was recorded.
  EXPECT_NE(a.find("\"op\":\"result\""), std::string::npos);
  EXPECT_NE(a, run(12));
}

}  // namespace
}  // namespace ls::game
