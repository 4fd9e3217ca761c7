// `liftshine --notifications` through the built executable: it plans the week as the game does at
// start-up at the wall-clock time of --now and prints the plan. The child runs in a fixed time
// zone (Berlin, so a planner that mixed up local time and UTC would be an hour off).
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/process.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {
namespace notifications_command_test {

using testing::ReadFile;
using testing::TempDir;
namespace chr = std::chrono;

const std::string kBinary = LIFTSHINE_BINARY;
const std::string kAssets = LIFTSHINE_SOURCE_ASSETS;

struct Printed {
  int code = -1;
  std::vector<std::string> weekly, once;
  std::string out, err;
};

Printed RunNotifications(const std::string& now, const std::string& dataDir, TempDir& d) {
  // env sets the child's zone without touching this process's environment.
  testing::Exit e = testing::Run("/usr/bin/env",
                                 {"TZ=Europe/Berlin", kBinary, "--headless", "--notifications", "--now", now,
                                  "--data-dir", dataDir, "--assets", kAssets, "--seed", "5"},
                                 d.File("out"), d.File("err"));
  Printed p;
  p.code = e.exited ? e.code : -1;
  p.out = ReadFile(d.File("out"));
  p.err = ReadFile(d.File("err"));
  std::istringstream in(p.out);
  std::vector<std::string>* section = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Weekly plan", 0) == 0)
      section = &p.weekly;
    else if (line.rfind("One-time", 0) == 0)
      section = &p.once;
    else if (section != nullptr)
      section->push_back(line);
  }
  return p;
}

// "Mon 2027-01-04 08:00" for a civil day and hour.
std::string SlotText(chr::sys_days day, int hour) {
  static const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const chr::year_month_day ymd(day);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s %04d-%02u-%02u %02d:00", names[chr::weekday(day).c_encoding()],
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), hour);
  return buf;
}

// Whether `line` ends in "<title> - <text>" with the title from `titles[i]` and the text from
// `texts[j]` of one list pair.
bool FromLists(const std::string& line, const nlohmann::json& titles, const nlohmann::json& texts) {
  for (const auto& t : titles)
    for (const auto& x : texts) {
      const std::string tail = "  " + t.get<std::string>() + " - " + x.get<std::string>();
      if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    }
  return false;
}

TEST(NotificationsCommand, PlansFourteenSlotsFromTheRightListsForTheStartTime) {
  const auto texts = nlohmann::json::parse(ReadFile(kAssets + "/data/notifications.json"));
  using namespace std::chrono_literals;
  struct Case {
    const char* now;
    chr::sys_days nowDay;
    chr::sys_days firstDay;
    int firstHour;
    chr::sys_days lastDay;
    int lastHour;
  } cases[] = {
      // Monday before eight: the week runs Monday 08:00 to Sunday 19:00.
      {"2027-01-04 07:30", chr::sys_days(2027y / 1 / 4), chr::sys_days(2027y / 1 / 4), 8,
       chr::sys_days(2027y / 1 / 10), 19},
      // Friday noon: tonight first, the fourteenth slot is next Friday's morning.
      {"2027-01-08 12:00", chr::sys_days(2027y / 1 / 8), chr::sys_days(2027y / 1 / 8), 19,
       chr::sys_days(2027y / 1 / 15), 8},
      // Saturday late evening: Sunday morning first.
      {"2027-01-09 23:00", chr::sys_days(2027y / 1 / 9), chr::sys_days(2027y / 1 / 10), 8,
       chr::sys_days(2027y / 1 / 16), 19},
      // The week of the spring clock change (Sunday 28 March, 02:00 -> 03:00 in Berlin): the
      // slots stay at 08:00 and 19:00 on the wall clock.
      {"2027-03-22 07:30", chr::sys_days(2027y / 3 / 22), chr::sys_days(2027y / 3 / 22), 8,
       chr::sys_days(2027y / 3 / 28), 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    TempDir d;
    const Printed p = RunNotifications(c.now, d.File("data"), d);
    ASSERT_EQ(p.code, 0) << p.err;
    ASSERT_EQ(p.weekly.size(), 14u) << p.out;
    chr::sys_days day = c.firstDay;
    int hour = c.firstHour;
    for (size_t i = 0; i < p.weekly.size(); ++i) {
      const std::string& line = p.weekly[i];
      SCOPED_TRACE(line);
      EXPECT_EQ(line.rfind(SlotText(day, hour) + "  every 7 days  ", 0), 0u);
      const unsigned wd = chr::weekday(day).c_encoding();
      const char* kind = wd == 0 || wd == 6 ? "Weekend" : wd == 1 ? "Monday" : "Day";
      const std::string part = hour == 8 ? "morning" : "evening";
      EXPECT_TRUE(FromLists(line, texts[part + kind + "Title"], texts[part + kind + "Describe"]))
          << "expected the " << part << kind << " lists";
      if (i + 1 == p.weekly.size()) {
        EXPECT_EQ(day, c.lastDay);
        EXPECT_EQ(hour, c.lastHour);
      }
      if (hour == 19) day += chr::days(1);
      hour = hour == 8 ? 19 : 8;
    }
    // A fresh data dir: the come-back reminder lies three days after the start, at the same time.
    ASSERT_EQ(p.once.size(), 1u) << p.out;
    const std::string clock = std::string(c.now).substr(11);
    EXPECT_EQ(p.once[0].rfind(SlotText(c.nowDay + chr::days(3), 0).substr(0, 15) + clock + "  once  ", 0), 0u)
        << p.once[0];
    EXPECT_TRUE(FromLists(p.once[0], texts["notibackTitle"], texts["notibackDescribe"])) << p.once[0];
  }
}

TEST(NotificationsCommand, TheRunStoresTheSessionAndABrokenTextsFileIsNamed) {
  TempDir d;
  const std::string data = d.File("data");
  Printed p = RunNotifications("2027-01-04 07:30", data, d);
  ASSERT_EQ(p.code, 0) << p.err;
  // Planned as at start-up: the plan file and the session time are on disk.
  EXPECT_NE(ReadFile(data + "/notifications.json").find("\"notifications\""), std::string::npos);
  EXPECT_NE(ReadFile(data + "/prefs.json").find("2027-01-04 07:30:00"), std::string::npos);

  // Texts that are not a JSON object: exit 1 with the file named, no plan printed.
  const std::string assets = d.File("assets");
  std::filesystem::create_directories(assets + "/data");
  testing::WriteFile(assets + "/data/notifications.json", "{ not json");
  testing::Exit e = testing::Run("/usr/bin/env",
                                 {"TZ=Europe/Berlin", kBinary, "--headless", "--notifications", "--now",
                                  "2027-01-04 07:30", "--data-dir", data, "--assets", assets},
                                 d.File("out2"), d.File("err2"));
  ASSERT_TRUE(e.exited);
  EXPECT_EQ(e.code, 1);
  EXPECT_NE(ReadFile(d.File("err2")).find(assets + "/data/notifications.json"), std::string::npos)
      << ReadFile(d.File("err2"));
  EXPECT_EQ(ReadFile(d.File("out2")).find("Weekly plan"), std::string::npos);
}

// At the very end of the year 9999 the slots that would fall in 10000 are refused (one error
// each, naming the year); what is printed has four-digit years only.
TEST(NotificationsCommand, NoSlotPastTheYear9999) {
  TempDir d;
  Printed p = RunNotifications("9999-12-31 23:59", d.File("data"), d);
  EXPECT_EQ(p.code, 0) << p.err;
  EXPECT_EQ(p.out.find("10000"), std::string::npos) << p.out;
  EXPECT_NE(p.err.find("after the year 9999; not scheduled"), std::string::npos) << p.err;
}

}  // namespace notifications_command_test
}  // namespace
}  // namespace ls
