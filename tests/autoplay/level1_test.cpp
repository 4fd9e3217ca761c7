// End to end: the app's systems, the service stand-ins and the game's real scenes, with the
// built-in player installed as the app installs it; nothing is drawn (frames nobody sees are not
// rendered). With seed 1 the player wins Level 1 through the pointer alone — the main panel's
// start, the water choices, three Wash steps, the advert close buttons, done and next — and
// reports exit code 0; the run report has the level, won.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_config.hpp"
#include "app/autoplay_feeder.hpp"
#include "app/systems.hpp"
#include "autoplay/auto_player.hpp"
#include "engine/assets/asset_root.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/run_report.hpp"
#include "engine/render/render_system.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/install.hpp"
#include "play_headless.hpp"
#include "support/temp_dir.hpp"

// The font stack (fontconfig, under the UI's labels) keeps caches for the process's life, as in
// the app itself.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace ls::autoplay {
namespace {

using testing::PlayResult;

PlayResult PlayHeadless(app::Choices choices, uint64_t seed, int levels, const std::string& ads = "",
                        size_t templates = 0, uint64_t maxFrames = 0) {
  testing::PlayOptions o;
  o.choices = choices;
  o.seed = seed;
  o.levels = levels;
  o.ads = ads;
  o.templates = templates;
  o.maxFrames = maxFrames;
  return testing::PlayHeadless(o);
}

TEST(AutoplayLevel1, WinsLevelOneWithSeedOne) {
  const PlayResult run = PlayHeadless(app::Choices::Free, 1, 1);
  ASSERT_TRUE(run.quit) << "the player asked for the quit within " << run.frames << " frames";
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.levels.size(), 1u);
  EXPECT_TRUE(run.levels[0].won);
  EXPECT_EQ(run.levels[0].number, 1);
  EXPECT_EQ(run.levels[0].authoredLevel, 1);
  EXPECT_GT(run.levels[0].seconds, 20.0);
  EXPECT_GT(run.levels[0].frames, 0u);
  // Drive-in 2 s, bubble 0.5 s, button 0.6 s, a reaction and the 1 s transition: no dawdling.
  EXPECT_LT(run.firstLevelAt - run.mainShownAt, 7.0) << "main panel at " << run.mainShownAt;
  // start, two water choices (free water: a second choice after the foam), done, next, plus the
  // advert close buttons.
  EXPECT_GE(run.taps, 5);
  // The record on disk after the quit: the next level and the level's 50 money.
  ASSERT_TRUE(run.record.is_object());
  EXPECT_EQ(run.record.value("currentLevel", 0), 2);
  EXPECT_EQ(run.record.value("money", 0), 50);

  // The same seed replays the same game: same taps, same level length to the frame.
  const PlayResult again = PlayHeadless(app::Choices::Free, 1, 1);
  ASSERT_EQ(again.levels.size(), 1u);
  EXPECT_EQ(again.levels[0].frames, run.levels[0].frames);
  EXPECT_EQ(again.taps, run.taps);
  EXPECT_EQ(again.frames, run.frames);
}

TEST(AutoplayLevel1, ARunCutShortFails) {
  const PlayResult run = PlayHeadless(app::Choices::Free, 1, 1, "", 0, 900);
  EXPECT_FALSE(run.quit);
  EXPECT_EQ(run.exitCode, 1) << "15 s in, the level is not won yet";
  EXPECT_TRUE(run.levels.empty() || !run.levels[0].won);
}

TEST(AutoplayLevel1, ChoiceModesAndFailingAdvertsStillWin) {
  struct Case {
    app::Choices choices;
    uint64_t seed;
    const char* ads;
    bool expectRewards;
  };
  const Case cases[] = {
      {app::Choices::Paid, 2, "", true},
      {app::Choices::Mixed, 3, "", false},
      // No rewarded advert ever fills: each paid pick is refused twice, then the free water is taken.
      {app::Choices::Paid, 4, "rewarded.fill=0", false},
      // The player closes rewarded adverts early: no reward, so no paid pick goes through.
      {app::Choices::Paid, 5, "watch=0,rewarded_length=2,close_after=0.5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(app::ChoicesName(c.choices)) + " seed " + std::to_string(c.seed) + " ads '" +
                 c.ads + "'");
    const PlayResult run = PlayHeadless(c.choices, c.seed, 1, c.ads);
    ASSERT_TRUE(run.quit);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.levels.size(), 1u);
    EXPECT_TRUE(run.levels[0].won);
    if (c.choices == app::Choices::Paid) {
      EXPECT_GE(run.adPicks, 1);
    }
    if (c.expectRewards) {
      EXPECT_GE(run.rewards, 1);
    }
    if (std::string(c.ads).find("fill=0") != std::string::npos ||
        std::string(c.ads).find("watch=0") != std::string::npos) {
      EXPECT_EQ(run.rewards, 0);
      EXPECT_GE(run.freePicks, 1) << "fell back to the free water";
    }
  }
}

TEST(AutoplayLevel1, PlaysOnIntoTheNextLevelAndStopsAfterN) {
  const PlayResult run = PlayHeadless(app::Choices::Free, 6, 2);
  ASSERT_TRUE(run.quit);
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.levels.size(), 2u);
  EXPECT_TRUE(run.levels[0].won);
  EXPECT_TRUE(run.levels[1].won);
  EXPECT_EQ(run.levels[1].number, 2);
  EXPECT_EQ(run.levels[1].authoredLevel, 2);
  EXPECT_EQ(run.popups, 2) << "levels 1 and 2 each present their item";
}

TEST(AutoplayLevel1, ClaimsTheNewItemWithAnAdvertAndRatesTheGame) {
  // With three levels authored, levels 1 and 2 each present a new item, and level 2 offers the
  // review.
  const PlayResult run = PlayHeadless(app::Choices::Paid, 8, 2);
  ASSERT_TRUE(run.quit);
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.levels.size(), 2u);
  EXPECT_TRUE(run.levels[0].won && run.levels[1].won);
  EXPECT_EQ(run.popups, 2);
  EXPECT_EQ(run.claims, 2) << "paid: the item is claimed with the advert";
  EXPECT_EQ(run.rating, 5) << "the rating dialog after level 2 got five stars and Submit";
}

}  // namespace
}  // namespace ls::autoplay
