// Level 9 played end to end by the built-in player from a saved record at level 9: wash on the
// lift, trash, leaves and vacuum on the ground, foam, wipe, paint and grinding inside, the tyre
// choice outside, and foam, rinse and heat on the lift again; with the free water the rinse asks
// for the water again. Two done taps: the tyre confirm and the end.
#include <gtest/gtest.h>

#include <string>

#include "play_headless.hpp"

namespace ls::autoplay {
namespace {

TEST(AutoplayLevel9, TrashLeavesInsideTyresAndTheLastLift) {
  testing::PlayOptions o;
  o.choices = app::Choices::Free;
  o.seed = 91;
  o.startLevel = 9;
  const testing::PlayResult run = testing::PlayHeadless(o);
  ASSERT_TRUE(run.quit) << "steps set: " << run.stepsSet;
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.levels.size(), 1u);
  EXPECT_TRUE(run.levels[0].won);
  EXPECT_EQ(run.levels[0].authoredLevel, 9);
  EXPECT_EQ(run.stepsSet, "Wash TrashCollect AirBlow Filler Wash Filler Filler Filler Wash Wash Filler ");
  EXPECT_EQ(run.waterChoices, 2) << "free water: asked again before the rinse";
  EXPECT_EQ(run.toolPicks, 1) << "one tyre pick";
  EXPECT_EQ(run.doneTaps, 2);
  EXPECT_EQ(run.record.value("currentLevel", 0), 10) << "the endless phase comes next";
}

}  // namespace
}  // namespace ls::autoplay
