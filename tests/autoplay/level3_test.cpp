// Level 3 played end to end by the built-in player from a saved record at level 3: the hammer
// breaks every pane, the glass, light and sticker choices are each confirmed once, the water is
// asked for at most twice (never again once a paid water was picked), and the level ends in place
// (no drive-out) with the win panel.
#include <gtest/gtest.h>

#include <string>

#include "play_headless.hpp"

namespace ls::autoplay {
namespace {

TEST(AutoplayLevel3, HammerThreeChoicesAndNoDriveOut) {
  for (const app::Choices choices : {app::Choices::Free, app::Choices::Paid}) {
    SCOPED_TRACE(app::ChoicesName(choices));
    testing::PlayOptions o;
    o.choices = choices;
    o.seed = 21;
    o.startLevel = 3;
    const testing::PlayResult run = testing::PlayHeadless(o);
    ASSERT_NO_FATAL_FAILURE(testing::ExpectWonOnly(run, 3));
    EXPECT_EQ(run.stepsSet, "Wash Hammer Weld Wash Wash ");
    EXPECT_GE(run.stepEvents.count("break") ? run.stepEvents.at("break") : 0, 3)
        << "every pane was broken out";
    EXPECT_EQ(run.doneTaps, 3) << "glass, lights and sticker are each confirmed once";
    EXPECT_GE(run.toolPicks, 3);
    if (choices == app::Choices::Free)
      EXPECT_EQ(run.waterChoices, 2) << "free water: asked again before the rinse";
    else
      EXPECT_LE(run.waterChoices, 2);
  }
}

}  // namespace
}  // namespace ls::autoplay
