/*
 * Pins how a saved player record is written, read and mended. Parsing returns no value when the
 * text is not a complete JSON object; otherwise unusable values come back as 0. Bad levels are
 * reported apart from other bad values, so that a caller can pass the record on to RepairLevels,
 * which makes both levels usable. The saturating sum is checked at the ends of the int range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/Controllers/PlayerData.hpp"

namespace ls::game {
namespace {

TEST(PlayerData, NewGameRecordHasTheExactStoredForm) {
  EXPECT_EQ(SerializePlayerData(PlayerData{}),
            R"({"currentLevel":1,"actualLevel":1,"money":0,"progressFillAmount":0.0})");
}

TEST(PlayerData, RoundTripsEveryValue) {
  // Equality is exact, so the float has to be written with enough digits to come back as the same
  // value, even for 0.1f, which binary cannot hold exactly. Money of -1 survives too: it is not
  // range-checked.
  const PlayerData cases[] = {{12, 3, 170, 0.1f}, {1, 1, 0, 1.0f}, {2147483647, 5, -1, 3.4e38f}};
  for (const auto& c : cases) {
    auto back = ParsePlayerData(SerializePlayerData(c));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c) << SerializePlayerData(c);
  }
}

TEST(PlayerData, ReadingRules) {
  struct Case {
    const char* text;
    bool ok;
    PlayerData want;
    // True when money or progress was present but unusable and became 0. A missing value does not
    // warn, and a bad level goes into the fault text instead.
    bool warns;
    const char* levelFault;  // "" when both levels are usable
  };
  const Case cases[] = {
      {R"({"currentLevel":4,"actualLevel":2})", true, {4, 2, 0, 0.0f}, false, ""},  // missing money is 0
      {R"({"currentLevel":1,"actualLevel":1,"money":5,"extra":[1,2]})", true, {1, 1, 5, 0.0f}, false, ""},
      {R"({"currentLevel":2,"actualLevel":2,"money":"9"})", true, {2, 2, 0, 0.0f}, true, ""},  // wrong type
      {R"({"currentLevel":3,"actualLevel":3,"money":18446744073709551615})", true, {3, 3, 0, 0.0f}, true, ""},
      {R"({"currentLevel":3,"actualLevel":3,"progressFillAmount":1e300})", true, {3, 3, 0, 0.0f}, true, ""},
      {R"({"currentLevel":2147483647,"actualLevel":9})", true, {2147483647, 9, 0, 0.0f}, false, ""},
      // Levels the game cannot start from.
      {R"({"currentLevel":4,"money":7})", true, {4, 0, 7, 0.0f}, false, "actualLevel is missing"},
      {R"({"currentLevel":0,"actualLevel":1})", true, {0, 1, 0, 0.0f}, false, "currentLevel is 0"},
      {R"({"currentLevel":-5,"actualLevel":-5})",
       true,
       {0, 0, 0, 0.0f},
       false,
       "currentLevel is -5, actualLevel is -5"},
      {R"({"currentLevel":"5","actualLevel":5,"money":50})",
       true,
       {0, 5, 50, 0.0f},
       false,
       "currentLevel is \"5\""},
      {R"({"currentLevel":2.5,"actualLevel":2})", true, {0, 2, 0, 0.0f}, false, "currentLevel is 2.5"},
      {R"({"currentLevel":99999999999,"actualLevel":1})",
       true,
       {0, 1, 0, 0.0f},
       false,
       "currentLevel is 99999999999"},
      {R"({"money":5})", true, {0, 0, 5, 0.0f}, false, "currentLevel is missing, actualLevel is missing"},
      {"not json", false, {}, false, ""},
      {"[1,2,3]", false, {}, false, ""},
      {"", false, {}, false, ""},
      {R"({"currentLevel":1)", false, {}, false, ""},  // torn
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that each case starts with empty strings and no message carries
    // over from the case before.
    std::string error, warning, fault;
    auto got = ParsePlayerData(c.text, &error, &warning, &fault);
    EXPECT_EQ(got.has_value(), c.ok) << c.text;
    if (got) {
      EXPECT_EQ(*got, c.want) << c.text;
      EXPECT_EQ(!warning.empty(), c.warns) << c.text;
      EXPECT_EQ(fault, c.levelFault) << c.text;
    } else {
      EXPECT_FALSE(error.empty()) << c.text;
    }
  }
}

TEST(PlayerData, RepairAndSaturation) {
  struct Repair {
    PlayerData in, out;
    bool changed;
  };
  // A bad currentLevel becomes 1, while a bad actualLevel takes currentLevel: {7, -3} gives {7,
  // 7}. The last row shows that actualLevel may be lower than currentLevel without being changed.
  const Repair repairs[] = {{{0, 0, 50, 0.5f}, {1, 1, 50, 0.5f}, true},
                            {{7, -3, 0, 0.0f}, {7, 7, 0, 0.0f}, true},
                            {{0, 4, 0, 0.0f}, {1, 4, 0, 0.0f}, true},
                            {{12, 3, 9, 0.0f}, {12, 3, 9, 0.0f}, false}};
  for (const auto& r : repairs) {
    PlayerData d = r.in;
    EXPECT_EQ(RepairLevels(d), r.changed) << SerializePlayerData(r.in);
    EXPECT_EQ(d, r.out) << SerializePlayerData(r.in);
  }
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Each row is a, b and the expected sum. For example, kMax - 10 plus 20 would pass the top by 10
  // and stops at kMax, while kMax plus -1 fits and stays exact.
  const int sums[][3] = {{1, 1, 2},        {kMax, 1, kMax},      {kMax - 10, 20, kMax}, {kMax, kMax, kMax},
                         {kMin, -1, kMin}, {kMax, -1, kMax - 1}, {-5, 3, -2},           {kMin + 1, -2, kMin}};
  for (const auto& s : sums) EXPECT_EQ(SaturatingAdd(s[0], s[1]), s[2]) << s[0] << " + " << s[1];
}

}  // namespace
}  // namespace ls::game
