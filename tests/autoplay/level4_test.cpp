// Level 4 played end to end by the built-in player from a saved record at level 4: wash, sponge
// and two brushings on the lift, the cabin's trash dragged into the bin, foam and the wide rinse
// inside, foam and rinse outside, and the tyre choice on the ground; the water is asked for at
// most three times and never again once a paid water was picked.
#include <gtest/gtest.h>

#include <string>

#include "play_headless.hpp"

namespace ls::autoplay {
namespace {

TEST(AutoplayLevel4, TrashTyresAndTheWaterAskedAtMostThreeTimes) {
  for (const app::Choices choices : {app::Choices::Free, app::Choices::Paid}) {
    SCOPED_TRACE(app::ChoicesName(choices));
    testing::PlayOptions o;
    o.choices = choices;
    o.seed = 31;
    o.startLevel = 4;
    const testing::PlayResult run = testing::PlayHeadless(o);
    ASSERT_NO_FATAL_FAILURE(testing::ExpectWonOnly(run, 4));
    EXPECT_EQ(run.stepsSet, "Wash Filler Filler Filler TrashCollect Wash Wash Wash Wash ");
    EXPECT_GE(run.toolPicks, 1);
    if (choices == app::Choices::Free)
      EXPECT_EQ(run.waterChoices, 3) << "free water: asked at the start and before each rinse";
    else
      EXPECT_LE(run.waterChoices, 3);
  }
}

}  // namespace
}  // namespace ls::autoplay
