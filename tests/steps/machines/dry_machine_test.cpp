// The DryMachine step on a small machines level under a scripted pointer: SetStepData shows the
// pipes and moves the first two of each side in; progress is holding time only, however it is
// split over presses; a release freezes the nozzle groups mid-stroke and the next press goes on
// with the same stroke; the bar shows held / total and reaches 1 at the last stroke, which stops
// every routine on the level, moves the pipes out and completes once.
#include <gtest/gtest.h>

#include "autoplay/dry_machine_player.hpp"
#include "game/Gameplay/Steps/DryMachine.hpp"
#include "machines_fixture.hpp"

namespace ls::game {
namespace {

using testing::MachineLevel;
using testing::MachineStage;

struct DryRig : MachineStage {
  std::vector<Transform*> left, right;
  Transform* g1 = nullptr;
  Transform* g2 = nullptr;
  ParticleSystem* air = nullptr;

  // Pipes per side (all hidden and well outside at the start); cycleTime 0 keeps the default.
  explicit DryRig(double frame = 1.0 / 60.0, float cycleTime = 0.0f, int pipes = 3, uint64_t seed = 1,
                  bool withPlayer = false)
      : MachineStage(frame, seed, withPlayer) {
    DryMachine& d = level->dry;
    Transform& dryer = Point("Dryer", {0, 0, 0});
    for (int i = 0; i < pipes; ++i) {
      left.push_back(&Point("PipeLeft", {-8, static_cast<float>(i), 0}, &dryer));
      right.push_back(&Point("PipeRight", {8, static_cast<float>(i), 0}, &dryer));
      left.back()->gameObject().SetActive(false);
      right.back()->gameObject().SetActive(false);
      d.pipeLeft.emplace_back(left.back());
      d.pipeRight.emplace_back(right.back());
    }
    g1 = &Point("Group1", {-1, 0, 0}, &dryer);
    g2 = &Point("Group2", {1, 0, 0}, &dryer);
    d.group1 = Handle<Transform>(g1);
    d.group2 = Handle<Transform>(g2);
    d.minY = -1.0f;
    d.maxY = 1.0f;
    if (cycleTime > 0.0f) d.cycleTime = cycleTime;
    air = &Effect("Air");
    d.dryVFXs.emplace_back(air);
    d.soundvfx = loop;
    if (driver != nullptr) {
      driver->step = [this]() -> BaseStep* { return &level->dry; };
      driver->make = [this] { return std::make_unique<autoplay::DryMachinePlayer>(engine); };
    }
    Begin([](MachineLevel& l) { l.dry.SetStepData(l, l.Counter()); });
  }
  DryMachine& dry() { return level->dry; }
  bool Ready() {
    return RunUntil([&] { return dry().executing; }, 3.0);
  }
  // Holds the pointer for `frames` frames (the press frame included, the release frame not, as
  // the routine strokes after the level's update) or until the step finishes; returns the frames
  // held.
  int Hold(int frames, Vec2 at = {0, 0}) {
    int n = 0;
    script->Press(Now() + step(), ToScreen(at));
    while (n < frames && dry().executing) {
      engine.Frame();
      ++n;
    }
    if (dry().executing) Release(at);
    return n;
  }
};

TEST(DryMachine, SetStepDataShowsThePipesAndMovesTheFirstTwoOfEachSideIn) {
  DryRig rig;
  for (Transform* p : rig.left) EXPECT_TRUE(p->gameObject().activeSelf());
  for (Transform* p : rig.right) EXPECT_TRUE(p->gameObject().activeSelf());
  EXPECT_FALSE(rig.dry().executing);
  // A press while the pipes are moving starts nothing.
  const size_t mark = rig.Mark();
  rig.Press({0, 0});
  EXPECT_FALSE(rig.dry().dragging);
  rig.Release({0, 0});
  EXPECT_EQ(rig.Sounds("sfx", rig.loop, mark), 0);
  ASSERT_TRUE(rig.Ready());
  EXPECT_NEAR(rig.Now(), 0.75, 0.05);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(rig.left[static_cast<size_t>(i)]->localPosition().x, -4.6f);
    EXPECT_FLOAT_EQ(rig.right[static_cast<size_t>(i)]->localPosition().x, 4.6f);
  }
  EXPECT_FLOAT_EQ(rig.left[2]->localPosition().x, -8.0f) << "only the first two move";
  EXPECT_FLOAT_EQ(rig.right[2]->localPosition().x, 8.0f);
  rig.Press({3, -7});
  EXPECT_TRUE(rig.dry().dragging);
  EXPECT_TRUE(rig.air->isPlaying());
  EXPECT_EQ(rig.Sounds("sfx", rig.loop, mark), 1);
  rig.Release({3, -7});
  EXPECT_FALSE(rig.dry().dragging);
  EXPECT_FALSE(rig.air->isPlaying());
  EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), 1);
}

// Frames of 1/64 s and strokes of 0.25 s add up exactly: 16 held frames a stroke, 64 in all.
TEST(DryMachine, HoldingTimeCompletesHoweverItIsSplit) {
  struct Case {
    std::vector<int> presses;  // frames held per press; the last holds until done
  };
  const Case cases[] = {{{64}}, {{20, 30, 64}}, {{1, 1, 1, 5, 64}}};
  for (const Case& c : cases) {
    DryRig rig(1.0 / 64.0, 0.25f);
    ASSERT_TRUE(rig.Ready());
    int held = 0;
    for (int frames : c.presses) {
      held += rig.Hold(frames);
      if (!rig.dry().executing) break;
      rig.Run(0.3);  // a pause between presses changes nothing
    }
    EXPECT_FALSE(rig.dry().executing);
    EXPECT_EQ(held, 64) << c.presses.size() << " presses";
    EXPECT_EQ(rig.dry().cycleCount, 4);
  }
  // With the defaults (0.2 s strokes, 4 of them) it is 0.8 s of holding, at any frame rate.
  for (double frame : {1.0 / 60.0, 1.0 / 30.0}) {
    DryRig rig(frame);
    ASSERT_TRUE(rig.Ready());
    int held = rig.Hold(10);
    rig.Run(0.5);
    held += rig.Hold(1000);
    EXPECT_NEAR(held * frame, 0.8, 4.5 * frame) << held << " frames of " << frame;
  }
}

TEST(DryMachine, AReleaseFreezesTheGroupsMidStroke) {
  DryRig rig(1.0 / 64.0, 0.25f);
  ASSERT_TRUE(rig.Ready());
  // The first stroke runs group 1 from maxY down to minY and group 2 the other way; each held
  // frame poses the stroke at the time held before it: after 5 frames, at 4/16 of the stroke.
  rig.Hold(5);
  EXPECT_FLOAT_EQ(rig.g1->localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(rig.g2->localPosition().y, -0.5f);
  EXPECT_FLOAT_EQ(rig.g1->localPosition().x, -1.0f) << "x is kept";
  rig.Run(1.0);
  EXPECT_FLOAT_EQ(rig.g1->localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(rig.g2->localPosition().y, -0.5f);
  // The next press goes on with the same stroke.
  rig.Hold(1);
  EXPECT_FLOAT_EQ(rig.g1->localPosition().y, 1.0f - 2.0f * 5.0f / 16.0f);
  // At the end of the stroke the direction turns: the second stroke starts at minY for group 1.
  rig.Hold(10);
  EXPECT_FALSE(rig.dry().forward);
  EXPECT_EQ(rig.dry().cycleCount, 1);
  rig.Hold(1);
  EXPECT_FLOAT_EQ(rig.g1->localPosition().y, -1.0f);
  EXPECT_FLOAT_EQ(rig.g2->localPosition().y, 1.0f);
}

TEST(DryMachine, TheBarShowsHeldTimeAndTheLastStrokeFinishes) {
  DryRig rig(1.0 / 64.0, 0.25f);
  ASSERT_TRUE(rig.Ready());
  // Another routine on the level: the finish stops every one of them.
  int ticks = 0;
  struct Counter {
    static Routine Count(int* n) {
      for (;;) {
        ++*n;
        co_await NextFrame();
      }
    }
  };
  rig.level->StartRoutine(Counter::Count(&ticks));
  const size_t mark = rig.Mark();
  rig.Hold(20);
  ASSERT_FALSE(rig.Fills(mark).empty());
  EXPECT_FLOAT_EQ(rig.Fills(mark).back(), 20.0f / 64.0f);
  rig.Hold(1000);
  const std::vector<float> fills = rig.Fills(mark);
  ASSERT_EQ(fills.size(), 64u) << "63 held frames below the total, then the finish's 1";
  for (size_t i = 1; i + 1 < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]);
  EXPECT_LT(fills[fills.size() - 2], 1.0f);
  EXPECT_EQ(fills.back(), 1.0f);
  EXPECT_EQ(rig.panel->currentStepProgress, 1);
  EXPECT_FALSE(rig.dry().dragging);
  EXPECT_FALSE(rig.air->isPlaying());
  EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), 2) << "a release and the finish";
  const int stoppedAt = ticks;
  rig.Run(0.2);
  EXPECT_EQ(ticks, stoppedAt) << "every routine on the level was stopped";
  // A press after the finish does nothing; the pipes move out over 0.5 s, then the camera's return.
  rig.Release({0, 0});
  rig.Press({0, 0});
  EXPECT_FALSE(rig.dry().dragging);
  rig.Run(0.4);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(rig.left[static_cast<size_t>(i)]->localPosition().x, -4.9f);
    EXPECT_FLOAT_EQ(rig.right[static_cast<size_t>(i)]->localPosition().x, 4.9f);
  }
  EXPECT_EQ(rig.level->completions, 0);
  rig.Run(1.1);
  EXPECT_EQ(rig.level->completions, 1);
  rig.Run(1.0);
  EXPECT_EQ(rig.level->completions, 1);
}

TEST(DryMachine, ShortPipeListsAreNamedAndUsedAsFarAsTheyGo) {
  for (int pipes : {1, 0}) {
    SCOPED_TRACE(pipes);
    DryRig rig(1.0 / 64.0, 0.25f, pipes);
    EXPECT_TRUE(rig.Logged("DryMachine: " + std::to_string(pipes) + " left and " + std::to_string(pipes) +
                           " right pipes in level 'Level6'"));
    ASSERT_TRUE(rig.Ready());
    EXPECT_EQ(rig.Hold(1000), 64);
    rig.Run(2.0);
    EXPECT_EQ(rig.level->completions, 1);
    if (pipes == 1) {
      EXPECT_FLOAT_EQ(rig.left[0]->localPosition().x, -4.9f);
      EXPECT_FLOAT_EQ(rig.right[0]->localPosition().x, 4.9f);
    }
  }
}

// The built-in player through the pointer only: one press, held until the dryer is done.
TEST(DryMachinePlayer, HoldsOnePressUntilDone) {
  DryRig rig(1.0 / 60.0, 0.0f, 2, 5, true);
  const bool done = rig.RunUntil([&] { return rig.level->completions == 1; }, 10.0);
  ASSERT_TRUE(done);
  int presses = 0;
  for (const auto& e : rig.Events("autoplay"))
    if (e.value("action", "") == "press") ++presses;
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(rig.dry().cycleCount, 4);
  EXPECT_FALSE(rig.driver->finger.down());
}

}  // namespace
}  // namespace ls::game
