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
    int waterChoices = 0, decalPicks = 0, dones = 0;
    std::string steps;
    testing::PlayOptions o;
    o.choices = choices;
    o.seed = 41;
    o.startLevel = 5;
    o.onTrace = [&](const nlohmann::json& line, Engine&) {
      const std::string ev = line.value("ev", "");
      if (ev == "option") (line.value("water", false) ? waterChoices : decalPicks)++;
      if (ev == "step" && line.value("action", "") == "set") steps += line.value("step", "") + " ";
      if (ev == "autoplay" && line.value("target", "") == "done") ++dones;
    };
    const testing::PlayResult run = testing::PlayHeadless(o);
    ASSERT_TRUE(run.quit) << "steps set: " << steps;
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.levels.size(), 1u);
    EXPECT_TRUE(run.levels[0].won);
    EXPECT_EQ(run.levels[0].authoredLevel, 5);
    EXPECT_EQ(steps, "AirBlow Wash Wash Wash Weld Scrape ");
    EXPECT_GE(decalPicks, 1);
    EXPECT_EQ(dones, 1) << "the decal is confirmed once";
    if (choices == app::Choices::Free)
      EXPECT_EQ(waterChoices, 2) << "free water: asked again before the rinse";
    else
      EXPECT_LE(waterChoices, 2);
  }
}

}  // namespace
}  // namespace ls::autoplay
