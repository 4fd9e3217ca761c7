// The AirPump step under a scripted pointer on a one-step level built in code: only taps on the
// pump handle count, and none while a pumping animation plays; the bar reads taps / phases and the
// last phase fills it; the sound comes from the second stroke on; the hint is half transparent and
// shows its second animation only between the first and the second tap; the finished look shows
// at the end; bad scene data is named and never holds the level.
#include <gtest/gtest.h>

#include "game/Gameplay/Steps/AirPump.hpp"
#include "scrape_fixture.hpp"

namespace ls::game {
namespace {

using testing::kHandleCenter;
using testing::PumpConfig;
using testing::PumpRig;

TEST(AirPump, PrepHidesTheFinishedLookAndShowsAHalfTransparentHintWhenReady) {
  PumpRig rig;
  EXPECT_FALSE(rig.finishPhase->gameObject().activeSelf());
  EXPECT_EQ(rig.playing(), "seam1");
  EXPECT_FALSE(rig.pump().executing);
  EXPECT_FALSE(rig.hint->gameObject().activeSelf());
  ASSERT_TRUE(rig.Ready());
  EXPECT_TRUE(rig.hint->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(rig.hint->Skeleton().A, 0.5f);
}

TEST(AirPump, TapsBesideTheHandleOrWhileAStrokePlaysDoNothing) {
  PumpRig rig;
  // Before the lead-in ends, even on the handle.
  rig.Tap(kHandleCenter);
  EXPECT_EQ(rig.pump().currentPhase, 0);
  ASSERT_TRUE(rig.Ready());
  const size_t mark = rig.Mark();
  rig.Tap(kHandleCenter + Vec2{1.0f, 0.0f});  // just right of the 1-wide handle
  rig.Tap({0.0f, 0.0f});                      // on the car
  EXPECT_TRUE(rig.pump().executing);
  EXPECT_TRUE(rig.Events("step", mark).empty());
  EXPECT_TRUE(rig.hint->gameObject().activeSelf());
  // On the handle: the first stroke plays; taps during it are ignored.
  rig.Tap(kHandleCenter + Vec2{0.4f, 0.9f});
  EXPECT_FALSE(rig.pump().executing);
  EXPECT_FALSE(rig.hint->gameObject().activeSelf());
  TrackEntry* stroke = rig.entry();
  rig.Run(0.3);
  rig.Tap(kHandleCenter);
  EXPECT_EQ(rig.entry(), stroke);
  EXPECT_GT(rig.entry()->TrackTime, 0.3f) << "the stroke was not restarted";
  ASSERT_TRUE(rig.Ready());
  EXPECT_EQ(rig.pump().currentPhase, 1);
}

TEST(AirPump, ThreeStrokesReadThirdsSoundFromTheSecondAndEndInTheFinishedLook) {
  struct Case {
    int level;
    const char* hint;
  };
  for (const Case c : {Case{3, "tire3"}, Case{6, "pump_2"}}) {
    SCOPED_TRACE(c.level);
    PumpConfig cfg;
    cfg.actualLevel = c.level;
    PumpRig rig(cfg);
    ASSERT_TRUE(rig.Ready());
    const size_t mark = rig.Mark();
    const int soundsAfter[] = {0, 1, 2};
    const bool hintAfter[] = {true, false, false};
    for (int i = 0; i < 3; ++i) {
      rig.Tap(kHandleCenter);
      EXPECT_EQ(rig.Sounds("sfx", rig.stroke, mark), soundsAfter[i]) << "tap " << i + 1;
      ASSERT_TRUE(rig.RunUntil([&] { return rig.pump().currentPhase == i + 1; }, 2.0));
      EXPECT_EQ(rig.hint->gameObject().activeSelf(), hintAfter[i]) << "tap " << i + 1;
      if (i == 0) {
        EXPECT_EQ(rig.hintPlaying(), c.hint);
        EXPECT_TRUE(rig.hint->AnimationState().GetCurrent(0)->Loop);
      }
    }
    const std::vector<float> fills = rig.Fills(mark);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_FLOAT_EQ(fills[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(fills[1], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(fills[2], 1.0f);
    EXPECT_EQ(rig.panel->currentStepProgress, 1) << "the last stroke ticks the bar off";
    // The close and the finished look.
    EXPECT_FALSE(rig.pump().executing);
    EXPECT_TRUE(rig.finishPhase->gameObject().activeSelf());
    ASSERT_NE(rig.finishPhase->AnimationState().GetCurrent(0), nullptr);
    EXPECT_EQ(rig.finishPhase->AnimationState().GetCurrent(0)->animationName(), "seam2");
    rig.Tap(kHandleCenter);
    EXPECT_EQ(rig.Sounds("sfx", rig.stroke, mark), 2) << "no stroke after the last";
    // endAnim (1 s), then the camera's return (1 s), then the level's callback.
    rig.Run(1.5);
    EXPECT_EQ(rig.level->completions, 0);
    rig.Run(1.0);
    EXPECT_EQ(rig.level->completions, 1);
  }
}

TEST(AirPump, BadSceneDataIsNamedAndNeverHoldsTheLevel) {
  struct Case {
    std::vector<std::string> phases;
    const char* line;
    int taps;
  };
  const Case cases[] = {
      {{},
       "AirPump: no pumping animations in 'phases' of level 'Level'; the first tap finishes the pumping",
       1},
      {{"seam1", "inflate"}, "AirPump: 'inflate' is not an animation of 'CurrentPhase'; skipped", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PumpConfig cfg;
    cfg.phases = c.phases;
    cfg.end = "deflate";
    PumpRig rig(cfg);
    for (int i = 0; i < c.taps; ++i) {
      ASSERT_TRUE(rig.Ready());
      rig.Tap(kHandleCenter);
    }
    ASSERT_TRUE(rig.RunUntil([&] { return rig.level->completions == 1; }, 4.0));
    EXPECT_TRUE(rig.Logged(c.line));
    EXPECT_TRUE(rig.Logged("AirPump: 'deflate' is not an animation of 'CurrentPhase'; skipped"));
    EXPECT_EQ(rig.panel->currentStepProgress, 1);
  }
}

// The built-in player through the pointer only: taps on the handle, one per stroke, each after a
// human reaction time once the step is ready again.
TEST(PumpPlayer, CompletesTheStepTappingTheHandleWithHumanReactionTimes) {
  PumpConfig cfg;
  cfg.withPlayer = true;
  cfg.seed = 7;
  PumpRig rig(cfg);
  const Camera* cam = Camera::main(rig.engine);
  int presses = 0, offHandle = 0;
  double readySince = -1.0, quickest = 1e9;
  const bool done = rig.RunUntil(
      [&] {
        if (rig.pump().executing && readySince < 0.0) readySince = rig.Now();
        if (rig.pointer->GetMouseButtonDown()) {
          ++presses;
          const Vec2 p = rig.pointer->pressPosition();
          if (!rig.handle->OverlapPoint(cam->ScreenToWorldPoint({p.x, p.y, 0}).xy())) ++offHandle;
          if (readySince >= 0.0) quickest = std::min(quickest, rig.Now() - readySince);
          readySince = -1.0;
        }
        return rig.level->completions == 1;
      },
      20.0);
  ASSERT_TRUE(done) << rig.pump().currentPhase << " strokes";
  EXPECT_EQ(presses, 3) << "one tap per stroke";
  EXPECT_EQ(offHandle, 0);
  EXPECT_GE(quickest, 0.28) << "a person needs a moment to react";
}

}  // namespace
}  // namespace ls::game
