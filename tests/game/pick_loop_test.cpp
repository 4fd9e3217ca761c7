// The pick-and-confirm loop on the shipped Level 1 vehicle: each pick plays its animation from the start with
// the done button away until it ends, the end brings the choice and the done button back, the
// confirm ticks once and goes on; with the done button left up during replays, a confirm while a
// replay still plays ends the loop and the replay's end brings nothing back. A loop that resets at
// the end clears the tracks and puts the bones back, and keeps the slots as the pick left them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/button.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/Levels/Level1.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "shipped_game.hpp"

namespace ls::game {
namespace {

using testing::ShippedGame;

void Pick(ShippedGame& game, int i) { game.panel().options[static_cast<size_t>(i)]->onClick.Invoke(); }

TEST(PickLoop, PicksReplayConfirmTicksOnce) {
  for (const bool doneStays : {false, true}) {
    SCOPED_TRACE(doneStays ? "done stays during replays" : "done hidden during replays");
    ShippedGame game;
    ASSERT_TRUE(game.StartLevel1());
    Level1& level = *game.level1();
    level.wash.executing = false;  // the hose is not in play here
    GameplayPanel& panel = game.panel();
    auto loop = std::make_shared<PickLoop>();
    loop->target = level.currentPhase;
    loop->names = {"foam", "rinse", "wash_1"};
    loop->hideDoneAtPick = !doneStays;
    int ends = 0, confirms = 0;
    loop->onAnimationEnd = [&ends] { ++ends; };
    loop->onConfirm = [&confirms] { ++confirms; };
    level.PickAndConfirm(loop);
    ASSERT_TRUE(game.WaitForOptions());
    EXPECT_FALSE(panel.DoneShown()) << "no done button before the first pick";

    Pick(game, 0);
    game.Run(0.1);
    EXPECT_EQ(level.chosenStepIndex, 0);
    EXPECT_FALSE(panel.OptionsShown()) << "the choice goes while the animation plays";
    const TrackEntry* playing = level.currentPhase->AnimationState().GetCurrent(0);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->animationName(), "foam");
    ASSERT_TRUE(game.RunUntil([&] { return panel.OptionsShown() && panel.DoneShown(); }, 10.0));
    EXPECT_EQ(ends, 1);

    // A second pick replays the animation from its start (options 1 and 2 are behind an advert).
    Pick(game, 0);
    game.Run(0.1);
    const TrackEntry* replay = level.currentPhase->AnimationState().GetCurrent(0);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->animationName(), "foam");
    EXPECT_LT(replay->TrackTime, 0.2f);
    EXPECT_EQ(panel.DoneShown(), doneStays);
    if (!doneStays) {
      ASSERT_TRUE(game.RunUntil([&] { return panel.DoneShown(); }, 10.0));
      EXPECT_EQ(ends, 2);
    }
    // Confirm (while the replay still plays when the button stayed).
    const int slot = panel.currentStepProgress;
    panel.doneBtn->onClick.Invoke();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(panel.currentStepProgress, slot + 1) << "the confirm ticks the bar";
    game.Run(6.0);
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(panel.OptionsShown()) << "nothing comes back after the confirm";
    EXPECT_FALSE(panel.DoneShown());
    EXPECT_EQ(ends, doneStays ? 1 : 2) << "a replay ending after the confirm runs no end action";
  }
}

TEST(PickLoop, ResetAtTheEndPutsTheBonesBackAndKeepsTheSlots) {
  ShippedGame game;
  ASSERT_TRUE(game.StartLevel1());
  Level1& level = *game.level1();
  level.wash.executing = false;
  auto loop = std::make_shared<PickLoop>();
  loop->target = level.currentPhase;
  loop->names = {"foam", "rinse", "wash_1"};
  loop->clearTracks = false;
  loop->setupPose = false;
  loop->resetAtEnd = true;
  bool ended = false;
  bool tracksClearedFirst = false;
  loop->onAnimationEnd = [&] {
    ended = true;
    tracksClearedFirst = level.currentPhase->AnimationState().GetCurrent(0) == nullptr;
  };
  level.PickAndConfirm(loop);
  ASSERT_TRUE(game.WaitForOptions());
  Pick(game, 0);
  ASSERT_TRUE(game.RunUntil([&] { return ended; }, 10.0));
  EXPECT_TRUE(tracksClearedFirst) << "the tracks are cleared before the level's own end action";
  const Skeleton& sk = level.currentPhase->Skeleton();
  for (const Bone& b : sk.bones()) {
    SCOPED_TRACE(b.data->name);
    EXPECT_FLOAT_EQ(b.x, b.data->x);
    EXPECT_FLOAT_EQ(b.y, b.data->y);
    EXPECT_FLOAT_EQ(b.scaleX, b.data->scaleX);
    EXPECT_FLOAT_EQ(b.scaleY, b.data->scaleY);
  }
  bool slotKept = false;
  for (const Slot& sl : sk.slots())
    if (sl.color.a != sl.data->color.a) slotKept = true;
  EXPECT_TRUE(slotKept) << "the foam the pick showed stays on the slots";
}

}  // namespace
}  // namespace ls::game
