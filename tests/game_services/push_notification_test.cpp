/*
 * Checks the notification plan that PushNotification builds from a fixed local time, its text
 * lists and the stored last login. At pins the clock, AddPush fills the lists with recognisable
 * texts, and WeeklyPlan reduces the repeating entries to strings that can be compared. The tests
 * run the engine for a second so that start-up builds the plan, then read it back from the
 * notifications service. They cover slot order, time zones, rebuilding, the one-time reminder and
 * unusable input.
 */
#include <cstdlib>

#include "game/PushNotification/PushNotification.hpp"
#include "game_services_fixture.hpp"
#include "services/clock/wall_clock.hpp"
#include "services/notifications/local_notifications.hpp"

namespace ls::game {
namespace {

using testing::ServicesGame;

services::ServicesConfig At(const char* now) {
  services::ServicesConfig c;
  c.now = services::ParseLocalDateTime(now);
  return c;
}

// Each list holds one text naming itself, so a slot shows which lists it drew from.
PushNotification& AddPush(ServicesGame& g) {
  auto& p = g.engine.CreateObject("PushNotification").AddComponent<PushNotification>();
  struct L {
    std::vector<std::string>& v;
    const char* name;
  } lists[] = {{p.morningMondayTitle, "MonAM"},   {p.morningMondayDescribe, "MonAM text"},
               {p.eveningMondayTitle, "MonPM"},   {p.eveningMondayDescribe, "MonPM text"},
               {p.morningDayTitle, "DayAM"},      {p.morningDayDescribe, "DayAM text"},
               {p.eveningDayTitle, "DayPM"},      {p.eveningDayDescribe, "DayPM text"},
               {p.morningWeekendTitle, "WkndAM"}, {p.morningWeekendDescribe, "WkndAM text"},
               {p.eveningWeekendTitle, "WkndPM"}, {p.eveningWeekendDescribe, "WkndPM text"},
               {p.notibackTitle, "Back"},         {p.notibackDescribe, "Back text"}};
  for (auto& l : lists) l.v = {l.name};
  return p;
}

// Keeps only entries with repeatSeconds, which leaves out the one-time reminder, and preserves
// plan order. The first 16 characters of fireLocal drop the seconds, giving for example
// "2027-01-04 08:00 MonAM".
std::vector<std::string> WeeklyPlan(const ServicesGame& g) {
  std::vector<std::string> out;
  for (auto& n : g.svc.notifications->plan()["notifications"])
    if (n.contains("repeatSeconds"))
      out.push_back(n["fireLocal"].get<std::string>().substr(0, 16) + " " + n["title"].get<std::string>());
  return out;
}

TEST(PushNotification, MondayAtHalfPastSevenPlansFourteenSlotsFromTheRightLists) {
  ServicesGame g(At("2027-01-04 07:30"));
  AddPush(g);
  g.RunFor(1.0);
  const auto plan = WeeklyPlan(g);
  ASSERT_EQ(plan.size(), 14u);
  // From a start before 08:00 the slots alternate morning and evening, so day d (Monday is 0)
  // holds indexes 2d and 2d + 1. Index 9 is therefore Friday evening, and 10 is the first weekend
  // slot.
  EXPECT_EQ(plan[0], "2027-01-04 08:00 MonAM");
  EXPECT_EQ(plan[1], "2027-01-04 19:00 MonPM");
  EXPECT_EQ(plan[2], "2027-01-05 08:00 DayAM");
  EXPECT_EQ(plan[9], "2027-01-08 19:00 DayPM");
  EXPECT_EQ(plan[10], "2027-01-09 08:00 WkndAM");
  EXPECT_EQ(plan[13], "2027-01-10 19:00 WkndPM");
  for (auto& n : g.svc.notifications->plan()["notifications"]) {
    EXPECT_EQ(n["channel"], "channel_id");
    EXPECT_EQ(n["smallIcon"], "icon_small");
    EXPECT_EQ(n["largeIcon"], "icon_large");
  }
  const auto& channels = g.svc.notifications->plan()["channels"];
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0]["name"], "Default Channel");
  EXPECT_EQ(channels[0]["importance"], "high");
  // Every slot logs all four draws; the start-up runs twice (creation and first frame).
  EXPECT_EQ(
      g.Lines("[Monday] Morning: MonAM - MonAM text, Evening: MonPM - MonPM text, Time: 2027-01-04 08:00:00")
          .size(),
      2u);
  EXPECT_EQ(g.prefs->GetString("LastLoginTime").substr(0, 16), "2027-01-04 07:30");
}

TEST(PushNotification, TheFirstSlotFollowsTheHour) {
  // Fourteen slots at two a day always span seven days, so a plan that starts with an evening ends
  // with a morning a week later. Friday at 12:00 starts at 19:00 that day and ends at 08:00 the
  // next Friday. A start on a slot's own hour begins with the following slot.
  struct Case {
    const char* now;
    const char* first;
    const char* fourteenth;
  } cases[] = {{"2027-01-08 12:00", "2027-01-08 19:00 DayPM", "2027-01-15 08:00 DayAM"},
               {"2027-01-04 18:59", "2027-01-04 19:00 MonPM", "2027-01-11 08:00 MonAM"},
               {"2027-01-04 19:00", "2027-01-05 08:00 DayAM", "2027-01-11 19:00 MonPM"},
               {"2027-01-04 08:00", "2027-01-04 19:00 MonPM", "2027-01-11 08:00 MonAM"},
               {"2027-01-09 23:00", "2027-01-10 08:00 WkndAM", "2027-01-16 19:00 WkndPM"}};
  for (auto& c : cases) {
    ServicesGame g(At(c.now));
    AddPush(g);
    g.RunFor(1.0);
    const auto plan = WeeklyPlan(g);
    ASSERT_EQ(plan.size(), 14u) << c.now;
    EXPECT_EQ(plan.front(), c.first) << c.now;
    EXPECT_EQ(plan.back(), c.fourteenth) << c.now;
  }
}

TEST(PushNotification, SlotsKeepTheirWallClockHourAcrossADaylightSavingChange) {
  const char* old = std::getenv("TZ");
  // The value is copied because the setenv call below may invalidate the pointer that getenv
  // returned.
  const std::string saved = old ? old : "";
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  {
    // The week planned from this Friday crosses the change. Adding multiples of 24 hours instead
    // of calendar days would move the slots from Sunday on to 09:00 and 20:00.
    ServicesGame g(At("2027-03-26 12:00"));  // the clocks go forward on Sunday 28 March
    AddPush(g);
    g.RunFor(1.0);
    for (const auto& s : WeeklyPlan(g)) {
      // The date and its space take 11 characters, so the next five are the hour and minute.
      const std::string hm = s.substr(11, 5);
      EXPECT_TRUE(hm == "08:00" || hm == "19:00") << s;
    }
  }
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // The zone belongs to the whole process, so later tests would inherit it. The checks above use
  // EXPECT, which lets a failed one still reach this restore.
  tzset();
}

TEST(PushNotification, PauseAndQuitRebuildThePlanAndOnlyTheLastRemains) {
  ServicesGame g(At("2027-01-04 07:30"));
  AddPush(g);
  g.RunFor(1.0);
  g.engine.SendPause(true);
  g.engine.Quit();
  // Four builds have run by now. Without clearing between them the plan would hold 56 weekly
  // entries instead of 14.
  EXPECT_EQ(WeeklyPlan(g).size(), 14u);
  EXPECT_EQ(g.Events("notification").size() > 0, true);
  int cancels = 0;
  for (auto& e : g.Events("notification")) cancels += e["op"] == "cancel_all";
  EXPECT_EQ(cancels, 4);  // two start-up runs, the pause and the quit
}

TEST(PushNotification, ComeBackReminderAndTheTwentyOneDayCutOff) {
  {
    ServicesGame g(At("2027-01-04 07:30"));
    g.prefs->SetString("LastLoginTime", "2027-01-01 10:00:00");
    AddPush(g);
    g.RunFor(1.0);
    std::vector<std::string> once;
    for (auto& n : g.svc.notifications->plan()["notifications"])
      if (!n.contains("repeatSeconds"))
        once.push_back(n["fireLocal"].get<std::string>() + " " + n["title"].get<std::string>());
    // The reminder is due three days after this session's time. Counted from the stored login it
    // would fall on 4 January at 10:00.
    EXPECT_EQ(once, (std::vector<std::string>{"2027-01-07 07:30:00 Back"}));
  }
  {
    ServicesGame g(At("2027-01-30 07:30"));
    // From here to the session's time is almost 29 days, past the 21-day limit.
    g.prefs->SetString("LastLoginTime", "2027-01-01 10:00:00");
    AddPush(g);
    g.RunFor(1.0);
    EXPECT_EQ(g.Lines("No more notifications. User has been inactive for over 21 days.").size(), 1u);
    EXPECT_EQ(WeeklyPlan(g).size(), 14u);  // the second start-up run sees this session's time
  }
}

TEST(PushNotification, EmptyListsWarnAndTheirSlotsAreSkipped) {
  ServicesGame g(At("2027-01-04 07:30"));
  auto& p = AddPush(g);
  // Only the titles are emptied. The matching descriptions stay, so one empty list of the pair is
  // enough to drop a slot: 14 - 4 = 10.
  p.morningDayTitle.clear();
  g.RunFor(1.0);
  EXPECT_EQ(WeeklyPlan(g).size(), 10u);  // Tuesday to Friday mornings skipped
  EXPECT_FALSE(g.Lines("Mess is empty or null").empty());
}

TEST(PushNotification, LastLoginTimeReadsBackExactlyAndGarbageReadsAsAbsent) {
  ServicesGame g(At("2027-01-04 07:30"));
  PushNotification::SaveLastLoginTime(g.engine);
  auto t = PushNotification::GetLastLoginTime(g.engine);
  ASSERT_TRUE(t);
  // No frame is run in this test, so the saved time must equal the configured one exactly, with
  // nothing lost in the trip through text.
  EXPECT_EQ(*t, *services::ParseLocalDateTime("2027-01-04 07:30"));
  g.prefs->SetString("LastLoginTime", "last tuesday");
  EXPECT_FALSE(PushNotification::GetLastLoginTime(g.engine));
  g.prefs->DeleteKey("LastLoginTime");
  EXPECT_FALSE(PushNotification::GetLastLoginTime(g.engine));
}

}  // namespace
}  // namespace ls::game
