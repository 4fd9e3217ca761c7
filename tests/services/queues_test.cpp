#include <gtest/gtest.h>

#include <fstream>

#include "services/analytics/analytics.hpp"
#include "services/attribution/attribution.hpp"
#include "services/clock/wall_clock.hpp"
#include "services/common/jsonl_queue.hpp"
#include "services/notifications/local_notifications.hpp"
#include "services/review/review.hpp"
#include "services_fixture.hpp"

namespace ls::services {
namespace {

using testing::ServicesFixture;

std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<nlohmann::json> out;
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(Queues, AnalyticsAndAttributionLinesAreOnDiskWhenTheCallReturns) {
  const std::string dir = testing::TempDir("queues");
  ServicesConfig c;
  c.dataDir = dir;
  ServicesFixture f(c);
  f.svc.analytics->LogEvent("ad_impression",
                            {{"ad_platform", "AppLovin"}, {"value", 0.25}, {"count", int64_t{3}}});
  auto lines = ReadLines(dir + "/analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "ad_impression");
  EXPECT_EQ(lines[0]["params"][0], (nlohmann::json{{"name", "ad_platform"}, {"value", "AppLovin"}}));
  EXPECT_EQ(lines[0]["params"][1]["value"], 0.25);
  EXPECT_EQ(lines[0]["params"][2]["value"], 3);
  EXPECT_FALSE(f.svc.analytics->LogEvent("bad name!"));
  EXPECT_FALSE(f.svc.analytics->LogEvent(""));

  AdRevenueRecord r("applovin_max_sdk");
  r.setRevenue(0.5, "USD");
  f.svc.attribution->TrackAdRevenue(r);  // before start: held
  EXPECT_TRUE(ReadLines(dir + "/attribution.jsonl").empty());
  EXPECT_FALSE(f.svc.attribution->Start(AttributionConfig("", AttributionEnvironment::Sandbox)));
  AttributionConfig cfg("tok123", AttributionEnvironment::Production);
  cfg.setLogLevel(AttributionLogLevel::Verbose);
  EXPECT_TRUE(f.svc.attribution->Start(cfg));
  auto att = ReadLines(dir + "/attribution.jsonl");
  ASSERT_EQ(att.size(), 2u);
  EXPECT_EQ(att[0]["appToken"], "tok123");
  EXPECT_EQ(att[0]["environment"], "production");
  EXPECT_EQ(att[1]["source"], "applovin_max_sdk");
  EXPECT_EQ(att[1]["revenue"], 0.5);
}

// A queue with a file keeps only its latest records in memory (the file has them all), so a
// long run does not grow with every event; a memory-only queue keeps everything.
TEST(Queues, AQueueWithAFileKeepsOnlyItsLatestRecordsInMemory) {
  const std::string dir = testing::TempDir("queues-kept");
  JsonlQueue onDisk("Test", dir + "/q.jsonl", nullptr), inMemory("Test", "", nullptr);
  const int n = static_cast<int>(JsonlQueue::kKeptWithFile) * 3;
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(onDisk.Append({{"i", i}}));
    EXPECT_TRUE(inMemory.Append({{"i", i}}));
  }
  EXPECT_EQ(ReadLines(dir + "/q.jsonl").size(), static_cast<size_t>(n));
  ASSERT_EQ(onDisk.records().size(), JsonlQueue::kKeptWithFile);
  EXPECT_EQ(onDisk.records().back()["i"], n - 1);
  EXPECT_EQ(onDisk.records().front()["i"], n - static_cast<int>(JsonlQueue::kKeptWithFile));
  EXPECT_EQ(inMemory.records().size(), static_cast<size_t>(n));
}

TEST(Notifications, PermissionIsPendingThenAnsweredAndThePlanPrintsInLocalTime) {
  const std::string dir = testing::TempDir("notif");
  ServicesConfig c;
  c.dataDir = dir;
  ServicesFixture f(c);
  auto* n = f.svc.notifications;
  auto req = n->RequestPermission();
  EXPECT_EQ(req->Status(), PermissionStatus::RequestPending);
  f.RunFor(0.6);
  EXPECT_EQ(req->Status(), PermissionStatus::Allowed);
  LocalNotification ln{
      "Title", "Body", "icon_small", "icon_large", *ParseLocalDateTime("2027-01-04 19:00"), 7LL * 86400};
  EXPECT_EQ(n->SendNotification(ln, "channel_id"), -1);  // no channel yet
  n->RegisterNotificationChannel(
      {"channel_id", "Default Channel", "Generic notifications", Importance::High});
  EXPECT_GT(n->SendNotification(ln, "channel_id"), 0);
  ln.fireTime = *ParseLocalDateTime("2027-01-04 08:00");
  ln.title = "Early";
  n->SendNotification(ln, "channel_id");
  char buf[4096] = {};
  std::FILE* out = fmemopen(buf, sizeof buf, "w");
  EXPECT_EQ(PrintNotificationPlan(dir, out, stderr), 0);
  std::fclose(out);
  const std::string text = buf;
  EXPECT_NE(text.find("Weekly plan, local time (2):"), std::string::npos) << text;
  EXPECT_LT(text.find("Mon 2027-01-04 08:00  every 7 days  Early - Body"), text.find("Mon 2027-01-04 19:00"))
      << text;
  n->CancelAllNotifications();
  EXPECT_TRUE(n->plan()["notifications"].empty());
}

TEST(Notifications, ACorruptPlanFileIsAnErrorNamingIt) {
  const std::string dir = testing::TempDir("notif_bad");
  std::ofstream(dir + "/notifications.json") << "{\"notifications\": [{\"title\": 1}]}";
  char ebuf[1024] = {};
  std::FILE* err = fmemopen(ebuf, sizeof ebuf, "w");
  EXPECT_EQ(PrintNotificationPlan(dir, stdout, err), 1);
  std::fclose(err);
  EXPECT_NE(std::string(ebuf).find("notifications[0]"), std::string::npos) << ebuf;
}

TEST(Review, RequestThenLaunchOpensTheRatingDialogWhichCompletesWhenClosed) {
  ServicesFixture f;
  std::optional<ReviewInfo> info;
  f.svc.review->RequestReviewFlow([&](std::optional<ReviewInfo> i, std::string) { info = i; });
  f.RunFor(0.3);
  ASSERT_TRUE(info);
  bool done = false;
  f.svc.review->LaunchReviewFlow(*info, [&](std::string e) { done = e.empty(); });
  ASSERT_TRUE(f.svc.review->dialog());
  f.Tap(f.svc.review->dialog()->starRects[3].Center());
  f.Tap(f.svc.review->dialog()->submit.Center());
  EXPECT_TRUE(done);
  EXPECT_EQ(f.svc.review->lastRating(), 4);
  std::string error;
  f.svc.review->LaunchReviewFlow(*info, [&](std::string e) { error = e; });
  f.engine.Frame();
  EXPECT_NE(error.find("already launched"), std::string::npos);
}

TEST(Review, ErrorsWhenUnavailableOrLaunchedWithAnInfoNeverIssued) {
  ServicesFixture f;
  std::string error;
  f.svc.review->LaunchReviewFlow(ReviewInfo{5}, [&](std::string e) { error = e; });
  f.engine.Frame();
  EXPECT_NE(error.find("never issued"), std::string::npos) << error;
  EXPECT_FALSE(f.svc.review->dialog());
  Review unavailable(f.engine, 1080, 1920, /*available=*/false);
  std::optional<ReviewInfo> info{ReviewInfo{}};
  std::string why;
  unavailable.RequestReviewFlow([&](std::optional<ReviewInfo> i, std::string e) {
    info = i;
    why = e;
  });
  for (int i = 0; i < 30; ++i) {
    f.engine.Frame();
    unavailable.Tick(Phase::Messages);
  }
  EXPECT_FALSE(info);
  EXPECT_NE(why.find("unavailable"), std::string::npos);
}

}  // namespace
}  // namespace ls::services
