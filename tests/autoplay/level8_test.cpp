// Level 8 played end to end by the built-in player from a saved record at level 8: wash on the
// lift, the drive out and back in, grinding and paint, foam and wipe in the close-up, and the nine
// fitting loops (lights, barrier, signal, stretcher, extinguisher, kit, paint scheme, siren,
// tyres), each picked through an advert and confirmed once; the last confirm ends the level.
#include <gtest/gtest.h>

#include <string>

#include "play_headless.hpp"

namespace ls::autoplay {
namespace {

TEST(AutoplayLevel8, NineFittingLoopsEachConfirmedOnce) {
  testing::PlayOptions o;
  o.choices = app::Choices::Paid;
  o.seed = 81;
  o.startLevel = 8;
  const testing::PlayResult run = testing::PlayHeadless(o);
  ASSERT_NO_FATAL_FAILURE(testing::ExpectWonOnly(run, 8));
  EXPECT_EQ(run.stepsSet, "Wash Filler Filler Wash Filler ");
  EXPECT_GE(run.toolPicks, 9);
  EXPECT_EQ(run.doneTaps, 9) << "one confirm per loop, and no done button after the last";
  EXPECT_GE(run.rewards, 9) << "a paid pick in every loop";
}

}  // namespace
}  // namespace ls::autoplay
