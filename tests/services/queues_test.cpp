#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/prefs/atomic_file.hpp"
#include "services/analytics/analytics.hpp"
#include "services/attribution/attribution.hpp"
#include "services/clock/wall_clock.hpp"
#include "services/common/jsonl_queue.hpp"
#include "services/common/record_stamp.hpp"
#include "services/notifications/local_notifications.hpp"
#include "services/review/review.hpp"
#include "services_fixture.hpp"

namespace ls::services {
namespace {

using testing::ServicesFixture;
namespace fs = std::filesystem;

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

// Every record says which run wrote it and when on the wall clock (UTC), so two runs' records
// can be ordered; the id is the run's, the time the services' clock's (--now).
TEST(Queues, RecordsCarryTheSessionAndTheUtcWallTime) {
  const std::string dir = testing::TempDir("queues_stamp");
  ServicesConfig c;
  c.dataDir = dir;
  c.session = "00000000deadbeef";
  c.now = 1798761600;  // 2027-01-01T00:00:00Z
  ServicesFixture f(c);
  f.svc.analytics->LogEvent("level_start");
  f.RunFor(2.5);
  f.svc.analytics->LogEvent("level_end");
  ASSERT_TRUE(f.svc.attribution->Start(AttributionConfig("tok", AttributionEnvironment::Sandbox)));
  const auto events = ReadLines(dir + "/analytics.jsonl");
  const auto attribution = ReadLines(dir + "/attribution.jsonl");
  ASSERT_EQ(events.size(), 2u);
  ASSERT_EQ(attribution.size(), 1u);
  for (const auto& r : {events[0], events[1], attribution[0]})
    EXPECT_EQ(r["session"], "00000000deadbeef") << r;
  EXPECT_EQ(events[0]["wall"], "2027-01-01T00:00:00Z");
  EXPECT_EQ(events[1]["wall"], "2027-01-01T00:00:02Z");
  EXPECT_EQ(attribution[0]["wall"], "2027-01-01T00:00:02Z");
  // Without a given id each install draws its own, from outside the seeded stream.
  ServicesFixture a, b;
  a.svc.analytics->LogEvent("x");
  b.svc.analytics->LogEvent("x");
  const std::string ida = a.svc.analytics->events()[0]["session"],
                    idb = b.svc.analytics->events()[0]["session"];
  EXPECT_EQ(ida.size(), 16u);
  EXPECT_NE(ida, idb);
  EXPECT_EQ(a.engine.random().NextU64(), b.engine.random().NextU64()) << "the seeded stream is untouched";
  EXPECT_EQ(FormatUtcIso8601(0), "1970-01-01T00:00:00Z");
}

// A full disk: /dev/full takes the open and fails every write with ENOSPC. One line with the
// reason, not one per record; the records stay in memory.
TEST(Queues, AFailingQueueFileIsReportedOncePerReason) {
  Engine engine;
  engine.log().set_stderrEnabled(false);
  std::vector<std::string> errors;
  engine.log().AddSink([&](LogLevel l, std::string_view m) {
    if (l == LogLevel::Error) errors.emplace_back(m);
  });
  JsonlQueue q("Analytics", "/dev/full", &engine.log());
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(q.Append({{"seq", i}}));
  EXPECT_EQ(q.records().size(), 20u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/dev/full"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(std::strerror(ENOSPC)), std::string::npos) << errors[0];
}

// A disk that fills up in the middle of a line (here the file-size limit, which cuts the write
// short the same way): the half line is taken back, so once there is room again the file holds
// whole records only.
TEST(Queues, ALineCutShortIsTakenBack) {
  const std::string dir = testing::TempDir("queue_cut");
  Engine engine;
  engine.log().set_stderrEnabled(false);
  JsonlQueue q("Analytics", dir + "/analytics.jsonl", &engine.log());
  ASSERT_TRUE(q.Append({{"seq", 1}}));
  const auto size = fs::file_size(dir + "/analytics.jsonl");
  struct sigaction ignore = {};
  struct sigaction before = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &before);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit tight = saved;
  tight.rlim_cur = size + 10;
  setrlimit(RLIMIT_FSIZE, &tight);
  const bool cut = q.Append({{"seq", 2}, {"pad", std::string(200, 'x')}});
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &before, nullptr);
  EXPECT_FALSE(cut);
  EXPECT_EQ(fs::file_size(dir + "/analytics.jsonl"), size);
  ASSERT_TRUE(q.Append({{"seq", 3}}));
  const auto lines = ReadLines(dir + "/analytics.jsonl");  // throws on a torn line
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["seq"], 3);
  EXPECT_EQ(engine.log().CountAtLeast(LogLevel::Error), 1u);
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

// A plan that cannot be written (here its temporary's place is taken by a folder, as good as a
// full disk for the writer) is one error with the reason, however many changes follow; the
// leftover of an earlier version's cut-short write is removed at start.
TEST(Notifications, AnUnwritablePlanIsReportedOnceAndOldLeftoversGo) {
  const std::string dir = testing::TempDir("notif_full");
  std::ofstream(dir + "/notifications.json.tmp");  // empty, as a full disk left it
  // Not empty, so the start-up's clean-up of leftover temporaries leaves it.
  fs::create_directories(TemporaryPathFor(dir + "/notifications.json") + "/x");
  ServicesConfig c;
  c.dataDir = dir;
  ServicesFixture f(c);
  EXPECT_FALSE(fs::exists(dir + "/notifications.json.tmp"));
  std::vector<std::string> errors;
  f.engine.log().AddSink([&](LogLevel l, std::string_view m) {
    if (l == LogLevel::Error) errors.emplace_back(m);
  });
  auto* n = f.svc.notifications;
  n->RegisterNotificationChannel({"channel_id", "Default Channel", "Generic", Importance::High});
  for (int i = 0; i < 10; ++i)
    n->SendNotification({"T", "B", "s", "l", *ParseLocalDateTime("2027-01-04 19:00") + i, std::nullopt},
                        "channel_id");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot write the plan"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(std::strerror(EISDIR)), std::string::npos) << errors[0];
  EXPECT_EQ(n->plan()["notifications"].size(), 10u);
  // Once the way is free the next change writes the whole plan.
  fs::remove_all(TemporaryPathFor(dir + "/notifications.json"));
  n->CancelAllNotifications();
  EXPECT_TRUE(fs::exists(dir + "/notifications.json"));
}

// Four-digit years only: a notification past 9999 is refused, not printed as "10000-01-01 08:0".
TEST(Notifications, AFireTimePastTheYear9999IsRefused) {
  ServicesFixture f;
  auto* n = f.svc.notifications;
  n->RegisterNotificationChannel({"channel_id", "Default Channel", "Generic", Importance::High});
  const std::time_t last = *ParseLocalDateTime("9999-12-31 23:59");
  EXPECT_GT(n->SendNotification({"Last", "B", "s", "l", last, std::nullopt}, "channel_id"), 0);
  EXPECT_EQ(n->SendNotification({"Next", "B", "s", "l", last + 60, std::nullopt}, "channel_id"), -1);
  EXPECT_EQ(n->plan()["notifications"].size(), 1u);
}

// A plan file without end is refused by name, not read until memory runs out.
TEST(Notifications, AnEndlessPlanFileIsAnErrorNamingIt) {
  const std::string dir = testing::TempDir("notif_zero");
  fs::create_symlink("/dev/zero", dir + "/notifications.json");
  char ebuf[1024] = {};
  std::FILE* err = fmemopen(ebuf, sizeof ebuf, "w");
  EXPECT_EQ(PrintNotificationPlan(dir, stdout, err), 1);
  std::fclose(err);
  EXPECT_NE(std::string(ebuf).find("is larger than 16 MiB"), std::string::npos) << ebuf;
  EXPECT_NE(std::string(ebuf).find(dir + "/notifications.json"), std::string::npos) << ebuf;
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
