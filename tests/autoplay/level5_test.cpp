// Level 5 played end to end by the built-in player from a saved record at level 5: the leaves
// blown off with the vehicle on the ground, the drive onto the lift, wash, foam and rinse, the
// weld and the scrape with the vehicle down, and the decal choice confirmed once; the step bar
// shown at the first frame stays until after the foam.
#include <gtest/gtest.h>

#include <string>

#include "play_headless.hpp"

namespace ls::autoplay {
namespace {

TEST(AutoplayLevel5, LeavesLiftWeldScrapeAndOneDecal) {
  for (const app::Choices choices : {app::Choices::Free, app::Choices::Paid}) {
    SCOPED_TRACE(app::ChoicesName(choices));
    testing::PlayOptions o;
    o.choices = choices;
    o.seed = 41;
    o.startLevel = 5;
    const testing::PlayResult run = testing::PlayHeadless(o);
    ASSERT_NO_FATAL_FAILURE(testing::ExpectWonOnly(run, 5));
    EXPECT_EQ(run.stepsSet, "AirBlow Wash Wash Wash Weld Scrape ");
    EXPECT_GE(run.toolPicks, 1);
    EXPECT_EQ(run.doneTaps, 1) << "the decal is confirmed once";
    if (choices == app::Choices::Free)
      EXPECT_EQ(run.waterChoices, 2) << "free water: asked again before the rinse";
    else
      EXPECT_LE(run.waterChoices, 2);
  }
}

}  // namespace
}  // namespace ls::autoplay
