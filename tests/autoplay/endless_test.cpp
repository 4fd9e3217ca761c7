// The endless phase played by the built-in player: from a saved record past the ninth level, the
// main panel picks one of the authored levels at random, never the one just played twice in a
// row, and each win still raises the level number by one.
#include <gtest/gtest.h>

#include <string>

#include "play_headless.hpp"

namespace ls::autoplay {
namespace {

TEST(AutoplayEndless, AfterTheNinthLevelAuthoredLevelsComeAtRandom) {
  testing::PlayOptions o;
  o.choices = app::Choices::Free;
  o.seed = 101;
  o.startLevel = 10;
  o.levels = 2;
  const testing::PlayResult run = testing::PlayHeadless(o);
  ASSERT_TRUE(run.quit) << "steps set: " << run.stepsSet;
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.levels.size(), 2u);
  for (size_t i = 0; i < run.levels.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(run.levels[i].won);
    EXPECT_EQ(run.levels[i].number, 10 + static_cast<int>(i));
    EXPECT_GE(run.levels[i].authoredLevel, 1);
    EXPECT_LE(run.levels[i].authoredLevel, 9);
  }
  EXPECT_NE(run.levels[0].authoredLevel, run.levels[1].authoredLevel)
      << "never the same level twice in a row";
  EXPECT_EQ(run.record.value("currentLevel", 0), 12);
}

}  // namespace
}  // namespace ls::autoplay
