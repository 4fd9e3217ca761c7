// Level 3 played end to end by the built-in player from a saved record at level 3: the hammer
// breaks every pane, the glass, light and sticker choices are each confirmed once, the water is
// asked for at most twice (never again once a paid water was picked), and the level ends in place
// (no drive-out) with the win panel.
#include <gtest/gtest.h>

#include <string>

#include "play_headless.hpp"

namespace ls::autoplay {
namespace {

struct Level3Run {
  testing::PlayResult result;
  int waterChoices = 0, toolPicks = 0, breaks = 0, dones = 0;
  std::string steps;  // the step kinds in the order they were set up
};

Level3Run PlayLevel3(app::Choices choices, uint64_t seed) {
  Level3Run run;
  testing::PlayOptions o;
  o.choices = choices;
  o.seed = seed;
  o.startLevel = 3;
  o.onTrace = [&run](const nlohmann::json& line, Engine&) {
    const std::string ev = line.value("ev", "");
    const std::string action = line.value("action", "");
    if (ev == "option") (line.value("water", false) ? run.waterChoices : run.toolPicks)++;
    if (ev == "step" && action == "break") ++run.breaks;
    if (ev == "step" && action == "set") run.steps += line.value("step", "") + " ";
    if (ev == "autoplay" && line.value("target", "") == "done") ++run.dones;
  };
  run.result = testing::PlayHeadless(o);
  return run;
}

TEST(AutoplayLevel3, HammerThreeChoicesAndNoDriveOut) {
  for (const app::Choices choices : {app::Choices::Free, app::Choices::Paid}) {
    SCOPED_TRACE(app::ChoicesName(choices));
    const Level3Run run = PlayLevel3(choices, 21);
    ASSERT_TRUE(run.result.quit);
    EXPECT_EQ(run.result.exitCode, 0);
    ASSERT_EQ(run.result.levels.size(), 1u);
    EXPECT_TRUE(run.result.levels[0].won);
    EXPECT_EQ(run.result.levels[0].authoredLevel, 3);
    EXPECT_EQ(run.steps, "Wash Hammer Weld Wash Wash ");
    EXPECT_GE(run.breaks, 3) << "every pane was broken out";
    EXPECT_EQ(run.dones, 3) << "glass, lights and sticker are each confirmed once";
    EXPECT_GE(run.toolPicks, 3);
    if (choices == app::Choices::Free)
      EXPECT_EQ(run.waterChoices, 2) << "free water: asked again before the rinse";
    else
      EXPECT_LE(run.waterChoices, 2);
  }
}

}  // namespace
}  // namespace ls::autoplay
