/*
 * Checks a queue of timed callbacks, the parser of the advert settings text, and the parsing,
 * formatting and day arithmetic of local time. None of it needs an engine, and the tests share no
 * objects. Both parsers answer bad input with an empty result, and the settings parser also fills
 * an error text that quotes the offending item. The last test changes the time zone of the whole
 * process, so it has to put the old one back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "services/clock/wall_clock.hpp"
#include "services/common/timed_queue.hpp"
#include "services/mediation/ad_types.hpp"

namespace ls::services {
namespace {

TEST(TimedQueue, RunsDueItemsInDueThenPushOrder) {
  TimedQueue q;
  std::vector<int> got;
  // The pushes are out of due order, and the two items due at 1.0 differ only in when they were
  // pushed, so both sorting rules show in the result.
  q.Push(2.0, [&] { got.push_back(3); });
  q.Push(1.0, [&] { got.push_back(1); });
  q.Push(1.0, [&] { got.push_back(2); });
  q.Push(5.0, [&] { got.push_back(9); });
  // The limit is inclusive: the item due at exactly 2.0 runs, and only the one due at 5.0 stays
  // queued.
  q.RunDue(2.0);
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(q.size(), 1u);
}

TEST(AdsSettings, ParsesPerFormatAndGlobalItems) {
  std::string err;
  auto s = AdsSettings::Parse(
      "fill=0.5,inter.fill=0,rewarded.latency=2,watch=0,init_latency=1.5,native.revenue=0.01", &err);
  ASSERT_TRUE(s) << err;
  // A key without a prefix reaches the formats that have no value of their own: AppOpen takes the
  // global 0.5, while Interstitial keeps the 0 given under its inter prefix.
  EXPECT_DOUBLE_EQ(s->For(AdFormat::AppOpen).fill, 0.5);
  EXPECT_DOUBLE_EQ(s->For(AdFormat::Interstitial).fill, 0.0);
  EXPECT_DOUBLE_EQ(s->For(AdFormat::Rewarded).latency, 2.0);
  EXPECT_DOUBLE_EQ(s->For(AdFormat::Native).revenue, 0.01);
  EXPECT_FALSE(s->watchRewarded);
  EXPECT_DOUBLE_EQ(s->initLatency, 1.5);
  // The bare word none is accepted although it is not key=value; it leaves Banner with a fill
  // chance of 0.
  auto none = AdsSettings::Parse("none", &err);
  ASSERT_TRUE(none);
  EXPECT_DOUBLE_EQ(none->For(AdFormat::Banner).fill, 0.0);
}

TEST(AdsSettings, RejectsBadItemsNamingThem) {
  struct Case {
    const char* text;
    const char* mentions;
  } cases[] = {{"fill", "'fill' is not key=value"},
               {"fill=2", "chance"},
               {"popup.fill=1", "unknown format 'popup'"},
               {"inter.colour=1", "unknown setting 'colour'"},
               {"latency=-1", "negative"},
               {"fill=abc", "not a finite number"},
               // Non-finite numbers: an advert that never closes, a revenue JSON cannot hold.
               {"close_after=nan", "'close_after=nan': the value is not a finite number"},
               {"close_after=inf", "'close_after=inf'"},
               {"rewarded_length=inf", "'rewarded_length=inf'"},
               {"init_latency=INFINITY", "'init_latency=INFINITY'"},
               {"banner_refresh=1e999", "'banner_refresh=1e999'"},
               {"revenue=nan", "'revenue=nan'"},
               {"inter.latency=inf", "'inter.latency=inf'"},
               {"native.revenue=-nan", "'native.revenue=-nan'"},
               {"fill=nan", "'fill=nan'"}};
  for (auto& c : cases) {
    // A fresh string for each case, so a message left by an earlier one cannot satisfy the search
    // below.
    std::string err;
    EXPECT_FALSE(AdsSettings::Parse(c.text, &err)) << c.text;
    EXPECT_NE(err.find(c.mentions), std::string::npos) << c.text << " -> " << err;
  }
}

TEST(WallClock, ParsesAndFormatsLocalTimeAndRejectsNonsense) {
  auto t = ParseLocalDateTime("2027-01-04 07:30");
  ASSERT_TRUE(t);
  EXPECT_EQ(FormatLocalDateTime(*t), "2027-01-04 07:30:00");
  EXPECT_EQ(LocalTm(*t).tm_wday, 1);  // a Monday
  EXPECT_EQ(FormatLocalDateTime(*ParseLocalDateTime("2027-01-04 07:30:15")), "2027-01-04 07:30:15");
  // The impossible dates must fail rather than roll over, as mktime would turn 31 February into 3
  // March. Hour 24 and trailing characters are refused too.
  for (const char* bad : {"", "2027-01-04", "2027-13-01 10:00", "2027-02-31 10:00", "2027-01-04 24:00",
                          "2027-01-04 10:00x", "yesterday"})
    EXPECT_FALSE(ParseLocalDateTime(bad)) << bad;
}

TEST(WallClock, WallClockArithmeticKeepsTheHourAcrossDaylightSaving) {
  const char* old = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer getenv returned. After that, old
  // serves only to tell whether TZ was set.
  std::string saved = old ? old : "";
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  // 2027-03-28 is the spring change in Berlin: 08:00 the day before + 1 day is 08:00 again,
  // although only 23 hours pass.
  auto before = *ParseLocalDateTime("2027-03-27 08:00");
  auto after = AddLocalDays(before, 1);
  EXPECT_EQ(FormatLocalDateTime(after), "2027-03-28 08:00:00");
  EXPECT_EQ(after - before, 23 * 3600);
  // 32 hours is one day plus 8, counted on the wall clock. Adding 32 elapsed hours to midnight of
  // the 27th would give 09:00, because the clocks skip an hour that night.
  EXPECT_EQ(FormatLocalDateTime(LocalMidnightPlusHours(before, 32)), "2027-03-28 08:00:00");
  // An unset TZ is not the same as an empty one, so it is removed again rather than set to the
  // empty string.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace ls::services
