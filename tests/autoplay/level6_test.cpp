// Level 6 played end to end by the built-in player from a saved record at level 6: the tyre
// pumped on the ground, the car wash on the lift (rinse, foam, brushes, rinse, dryer), the drive
// out, and the inside part (wash, brush, foam, rinse, vacuum) to the one done tap; with the free
// water the interior rinse asks for the water again.
#include <gtest/gtest.h>

#include <string>

#include "play_headless.hpp"

namespace ls::autoplay {
namespace {

TEST(AutoplayLevel6, PumpTheCarWashMachinesAndTheInside) {
  testing::PlayOptions o;
  o.choices = app::Choices::Free;
  o.seed = 61;
  o.startLevel = 6;
  const testing::PlayResult run = testing::PlayHeadless(o);
  ASSERT_NO_FATAL_FAILURE(testing::ExpectWonOnly(run, 6));
  EXPECT_EQ(
      run.stepsSet,
      "AirPump WashMachine WashMachine BrushMachine WashMachine DryMachine Wash Filler Wash Wash Filler ");
  EXPECT_EQ(run.waterChoices, 2) << "free water: asked again before the interior rinse";
  EXPECT_EQ(run.doneTaps, 1);
}

}  // namespace
}  // namespace ls::autoplay
