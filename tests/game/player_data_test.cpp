#include <gtest/gtest.h>

#include "game/Controllers/PlayerData.hpp"

namespace ls::game {
namespace {

TEST(PlayerData, NewGameRecordHasTheExactStoredForm) {
  EXPECT_EQ(SerializePlayerData(PlayerData{}),
            R"({"currentLevel":1,"actualLevel":1,"money":0,"progressFillAmount":0.0})");
}

TEST(PlayerData, RoundTripsEveryValue) {
  const PlayerData cases[] = {{12, 3, 170, 0.1f}, {1, 1, 0, 1.0f}, {2147483647, -5, -1, 3.4e38f}};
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
    bool warns;
  };
  const Case cases[] = {
      {R"({"currentLevel":4})", true, {4, 0, 0, 0.0f}, false},  // missing members are 0
      {R"({"money":5,"extra":[1,2]})", true, {0, 0, 5, 0.0f}, false},  // unknown members ignored
      {R"({"currentLevel":"7","money":9})", true, {0, 0, 9, 0.0f}, true},  // wrong type reads 0
      {R"({"currentLevel":99999999999})", true, {0, 0, 0, 0.0f}, true},   // out of int range
      {R"({"progressFillAmount":1e300})", true, {0, 0, 0, 0.0f}, true},   // out of float range
      {"not json", false, {}, false},
      {"[1,2,3]", false, {}, false},
      {"", false, {}, false},
      {R"({"currentLevel":1)", false, {}, false},  // torn
  };
  for (const auto& c : cases) {
    std::string error, warning;
    auto got = ParsePlayerData(c.text, &error, &warning);
    EXPECT_EQ(got.has_value(), c.ok) << c.text;
    if (got) {
      EXPECT_EQ(*got, c.want) << c.text;
      EXPECT_EQ(!warning.empty(), c.warns) << c.text;
    } else {
      EXPECT_FALSE(error.empty()) << c.text;
    }
  }
}

}  // namespace
}  // namespace ls::game
