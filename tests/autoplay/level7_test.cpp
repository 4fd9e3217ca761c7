// Level 7 played end to end by the built-in player from a saved record at level 7: wash, two
// brushings and the pump on the lift, the drive out and back in, grinding, wiping and the paint
// in two stages. The free player takes the free colour (one paint choice); the paid one watches
// the advert of the first stage and picks from the three colours it opens (two choices).
#include <gtest/gtest.h>

#include <string>

#include "play_headless.hpp"

namespace ls::autoplay {
namespace {

TEST(AutoplayLevel7, PaintInOneStageFreeAndTwoStagesPaid) {
  for (const app::Choices choices : {app::Choices::Free, app::Choices::Paid}) {
    SCOPED_TRACE(app::ChoicesName(choices));
    testing::PlayOptions o;
    o.choices = choices;
    o.seed = 71;
    o.startLevel = 7;
    const testing::PlayResult run = testing::PlayHeadless(o);
    ASSERT_NO_FATAL_FAILURE(testing::ExpectWonOnly(run, 7));
    EXPECT_EQ(run.stepsSet, "Wash Filler Filler AirPump Filler Filler Filler ");
    EXPECT_EQ(run.waterChoices, 1);
    EXPECT_EQ(run.toolPicks, choices == app::Choices::Free ? 1 : 2);
    EXPECT_EQ(run.doneTaps, 1);
  }
}

}  // namespace
}  // namespace ls::autoplay
