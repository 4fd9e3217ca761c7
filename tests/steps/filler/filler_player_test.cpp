// The built-in player's Filler strategy against a real Filler on a small level, through the
// pointer only: the finger goes down on the tool, drags it over the filler's own grid at a human
// speed until the step completes, and lifts; in trowel mode it waits for the loading motion.
#include "autoplay/filler_player.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/finger.hpp"
#include "filler_stage.hpp"

namespace ls::autoplay {
namespace {

using game::testing::FillerStage;

// Plays the level's filler with a FillerPlayer, ticking before the pointer as the AutoPlayer does:
// Play while the step is executing, Stop once it is not.
struct FillerDriver : EngineSystem {
  FillerDriver(Engine& e, FillerStage& s) : engine(e), stage(s), finger(e), player(e) {}
  void Tick(Phase) override {
    if (stage.level != nullptr && stage.level->gameObject().activeSelf()) {
      if (stage.level->filler.executing)
        player.Play(stage.level->filler, finger);
      else
        player.Stop(finger);
    }
    if (Pointer* p = engine.GetSystem<Pointer>()) finger.Tick(*p);
  }
  Engine& engine;
  FillerStage& stage;
  Finger finger;
  FillerPlayer player;
};

struct PlayerStage : FillerStage {
  FillerDriver* driver = nullptr;
  explicit PlayerStage(bool trowel, uint64_t seed = 1) : FillerStage(seed) {
    // The driver's Events tick must come before the pointer's.
    driver = &engine.AddSystem(std::make_unique<FillerDriver>(engine, *this), {Phase::Events});
    Build({6.0f, 3.0f});
    level->filler.matrixCol = 8;
    level->filler.matrixRow = 4;
    level->filler.fillRadius = 0.6f;
    if (trowel) {
      tool->gameObject().AddComponent<game::Trowel>();
      level->filler.isTrowelTool = true;
    }
    Begin();
  }
};

TEST(FillerPlayer, CoversTheFillersOwnGridThroughThePointer) {
  for (bool trowel : {false, true}) {
    PlayerStage st(trowel);
    double firstPress = -1.0;
    float fastest = 0.0f;
    Vec2 last = st.tool->position().xy();
    const bool done = st.RunUntil(
        [&] {
          if (st.pointer->GetMouseButtonDown() && firstPress < 0.0)
            firstPress = st.engine.time().timeAsDouble();
          const Vec2 now = st.tool->position().xy();
          if (st.level->filler.dragging && st.level->filler.executing)
            fastest = std::max(fastest, (now - last).Magnitude() * 60.0f);
          last = now;
          return st.level->completed;
        },
        90.0);
    ASSERT_TRUE(done) << (trowel ? "trowel" : "plain") << ": covered " << st.level->filler.cleanedCount
                      << " of " << st.level->filler.cleanedTotal;
    ASSERT_GT(st.level->readyAt, 0.0);
    EXPECT_GE(firstPress, st.level->readyAt) << "no press before the tool takes input";
    if (trowel) {
      EXPECT_GT(st.level->readyAt, 3.0) << "the trowel loaded first";
    }
    EXPECT_GE(st.level->filler.cleanedCount,
              static_cast<int>(0.8f * static_cast<float>(st.level->filler.cleanedTotal)));
    EXPECT_LE(fastest, FillerPlayer::kSpeed * 1.15f * 1.02f) << "a human speed";
    EXPECT_GT(fastest, 1.0f);
    EXPECT_FALSE(st.driver->finger.down()) << "the finger lifted when the step was done";
  }
}

TEST(FillerPlayer, SameSeedSameStroke) {
  auto run = [](uint64_t seed) {
    PlayerStage st(false, seed);
    int frames = 0;
    st.RunUntil(
        [&] {
          ++frames;
          return st.level->completed;
        },
        90.0);
    return frames;
  };
  EXPECT_EQ(run(3), run(3));
}

}  // namespace
}  // namespace ls::autoplay
