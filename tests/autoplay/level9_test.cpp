// Level 9 played end to end by the built-in player from a saved record at level 9: wash on the
// lift, trash, leaves and vacuum on the ground, foam, wipe, paint and grinding inside, the tyre
// choice outside, and foam, rinse and heat on the lift again; with the free water the rinse asks
// for the water again. Two done taps: the tyre confirm and the end. The finished look, played out
// of sight before the last lift, is back in its place on the truck when the level is won.
#include "game/Gameplay/Levels/Level9.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.hpp"
#include "game/Controllers/GameController.hpp"
#include "play_headless.hpp"

namespace ls::autoplay {
namespace {

TEST(AutoplayLevel9, TrashLeavesInsideTyresAndTheLastLift) {
  testing::PlayOptions o;
  o.choices = app::Choices::Free;
  o.seed = 91;
  o.startLevel = 9;
  bool sawWin = false;
  Vec3 finishAtWin{1, 1, 1};
  o.onTrace = [&](const nlohmann::json& line, Engine&) {
    if (line.value("ev", "") != "level" || line.value("action", "") != "won") return;
    const game::GameController* gc = game::GameController::Instance.Get();
    const game::Level9* lv = gc != nullptr && gc->lvl ? gc->lvl->GetComponent<game::Level9>() : nullptr;
    if (lv == nullptr || !lv->finishPhase) return;
    sawWin = true;
    finishAtWin = lv->finishPhase->transform().localPosition();
  };
  const testing::PlayResult run = testing::PlayHeadless(o);
  ASSERT_NO_FATAL_FAILURE(testing::ExpectWonOnly(run, 9));
  EXPECT_EQ(run.stepsSet, "Wash TrashCollect AirBlow Filler Wash Filler Filler Filler Wash Wash Filler ");
  EXPECT_EQ(run.waterChoices, 2) << "free water: asked again before the rinse";
  EXPECT_EQ(run.toolPicks, 1) << "one tyre pick";
  EXPECT_EQ(run.doneTaps, 2);
  EXPECT_EQ(run.record.value("currentLevel", 0), 10) << "the endless phase comes next";
  ASSERT_TRUE(sawWin);
  EXPECT_NEAR(finishAtWin.x, 0.0f, 1e-4f);
  EXPECT_NEAR(finishAtWin.y, 0.0f, 1e-4f) << "the finished look stands on the truck, not above it";
}

}  // namespace
}  // namespace ls::autoplay
