// The Filler step built in code over a box (or circle) area: its own grid, the coverage test at
// exactly the fill radius, the completion threshold on both screen shapes, the startup/target
// progress span, the effect of the chosen option (level 9's first-effect rule), and the sounds
// around the first release, a press before the tool arrives, and the drag clamp.
#include <gtest/gtest.h>

#include <cmath>

#include "filler_stage.hpp"
#include "services/android/android_bridge.hpp"
#include "services/android/vibrator.hpp"

namespace ls::game {
namespace {

using testing::FillerStage;

TEST(Filler, GridHoldsEveryCandidateTheAreaContainsEdgesIncluded) {
  struct Case {
    const char* name;
    bool circle;
    int cols, rows;
    int total;
    std::vector<int> rowSizes;
  };
  const Case cases[] = {
      // A box of 4 x 2: candidates every 1 across and up, all on or inside the outline.
      {"box", false, 4, 2, 15, {5, 5, 5}},
      // A circle of radius 1 in its 2 x 2 bounds: the four corners lie outside, the four edge
      // midpoints lie exactly on the circle and count.
      {"circle", true, 2, 2, 5, {1, 3, 1}},
      // Negative columns: every row is still appended, empty.
      {"no columns", false, -1, 2, 0, {0, 0, 0}},
      // Negative rows build nothing at all.
      {"no rows", false, 4, -1, 0, {}},
  };
  for (const Case& c : cases) {
    FillerStage st;
    st.Build({4.0f, 2.0f});
    Collider2D* area = st.area;
    if (c.circle) {
      auto& circle = st.engine.CreateObject("Round").AddComponent<CircleCollider2D>();
      circle.radius = 1.0f;
      area = &circle;
    }
    Filler& f = st.level->filler;
    f.fillArea = Handle<Collider2D>(area);
    f.matrixCol = c.cols;
    f.matrixRow = c.rows;
    f.GeneratingMatrix();
    EXPECT_EQ(f.cleanedTotal, c.total) << c.name;
    ASSERT_EQ(f.matrix.size(), c.rowSizes.size()) << c.name;
    ASSERT_EQ(f.cleaned.size(), c.rowSizes.size()) << c.name;
    for (size_t i = 0; i < c.rowSizes.size(); ++i) {
      EXPECT_EQ(static_cast<int>(f.matrix[i].size()), c.rowSizes[i]) << c.name << " row " << i;
      EXPECT_EQ(f.cleaned[i], std::vector<bool>(static_cast<size_t>(c.rowSizes[i]), false)) << c.name;
      for (const Vec2 p : f.matrix[i]) EXPECT_TRUE(area->OverlapPoint(p)) << c.name;
    }
    if (std::string(c.name) == "box") {
      EXPECT_EQ(f.matrix.front().front(), Vec2(-2.0f, -1.0f)) << "the lower-left corner is a candidate";
      EXPECT_EQ(f.matrix.back().back(), Vec2(2.0f, 1.0f)) << "so is the upper-right one";
      EXPECT_EQ(f.matrix[1][1], Vec2(-1.0f, 0.0f));
    }
    if (std::string(c.name) == "circle") {
      EXPECT_EQ(f.matrix[1], (std::vector<Vec2>{{-1, 0}, {0, 0}, {1, 0}}));
    }
  }
}

TEST(Filler, CoversPointsUpToExactlyTheFillRadius) {
  struct Case {
    Vec2 at;
    int covered;
  };
  // Grid points at whole x and y over the 4 x 2 box; the radius is 0.5.
  const Case cases[] = {
      {{0.5f, 0.0f}, 2},     // (0,0) and (1,0) both exactly 0.5 away
      {{0.5001f, 0.0f}, 1},  // (0,0) now just beyond
      {{0.0f, 0.5f}, 2},     // (0,0) and (0,1) exactly 0.5 away, up and down
      {{0.25f, 0.25f}, 1},   // only (0,0)
      {{0.0f, -20.0f}, 0},   // no collider under the tool: nothing counts
  };
  for (const Case& c : cases) {
    FillerStage st;
    st.Build();
    st.Begin();
    ASSERT_TRUE(st.WaitReady());
    const size_t mark = st.events.size();
    st.CheckAt(c.at);
    EXPECT_EQ(st.level->filler.cleanedCount, c.covered) << c.at.x << "," << c.at.y;
    // A check over empty background reports no progress either.
    EXPECT_EQ(st.Progress(mark).size(), c.covered > 0 ? 1u : 0u);
  }
}

TEST(Filler, CompletesAt80PercentOn9By16And90PercentOnTallerScreens) {
  struct Case {
    int width, height;
    int columnsToComplete;  // two points per column, 20 points in all
  };
  const Case cases[] = {{1080, 1920, 8}, {1080, 2400, 9}};
  for (const Case& c : cases) {
    FillerStage st;
    st.engine.GetSystem<Screen>()->Resize(c.width, c.height);
    st.Build({9.0f, 1.0f});
    st.level->filler.matrixCol = 9;
    st.level->filler.matrixRow = 1;
    st.level->filler.fillRadius = 0.6f;
    st.Begin();
    ASSERT_TRUE(st.WaitReady());
    ASSERT_EQ(st.level->filler.cleanedTotal, 20);
    int columns = 0;
    while (st.level->filler.executing && columns < 10) {
      st.CheckAt({-4.5f + static_cast<float>(columns), 0.0f});
      ++columns;
    }
    EXPECT_EQ(columns, c.columnsToComplete) << c.height;
    EXPECT_FALSE(st.level->filler.executing);
    // Progress below 1 leaves the bar on the same slot.
    EXPECT_LT(st.Progress().back(), 1.0f);
    EXPECT_EQ(st.level->filler.Effect(), nullptr);
    // The tool leaves to y -20, then the level hears of it.
    ASSERT_TRUE(st.RunUntil([&] { return st.level->completed; }, 1.0));
    EXPECT_NEAR(st.tool->position().y, -20.0f, 1e-4f);
  }
}

TEST(Filler, StartupAndTargetFillSpanTheBar) {
  FillerStage st;
  st.Build({9.0f, 1.0f});
  Filler& f = st.level->filler;
  f.matrixCol = 9;
  f.matrixRow = 1;
  f.fillRadius = 0.6f;
  f.startupFill = 0.5f;
  f.targetFill = 0.5f;
  st.Begin();
  ASSERT_TRUE(st.WaitReady());
  for (int col = 0; col < 5; ++col) st.CheckAt({-4.5f + static_cast<float>(col), 0.0f});
  EXPECT_FLOAT_EQ(st.Progress().back(), 0.75f) << "half the points covered";
  f.fillRadius = 20.0f;
  st.CheckAt({0.0f, 0.0f});
  EXPECT_FLOAT_EQ(st.Progress().back(), 1.0f) << "all of them";
}

TEST(Filler, ChosenOptionPicksTheEffectAndLevel9AlwaysTheFirst) {
  struct Case {
    int actualLevel, effects, chosen;
    int expected;  // index into fillVFX, -1 for none
  };
  const Case cases[] = {
      {1, 0, 0, -1},  // no effects at all
      {1, 2, 2, -1},  // fewer effects than the chosen index needs
      {1, 3, 2, 2},   // the chosen one
      {9, 3, 2, 0},   // level 9: the first, whatever was chosen
      {9, 0, 1, -1},  // level 9 without effects: an error, and nothing plays
  };
  for (const Case& c : cases) {
    FillerStage st;
    st.Build();
    DataController::Instance->playerData.actualLevel = c.actualLevel;
    std::vector<ParticleSystem*> fx;
    for (int i = 0; i < c.effects; ++i) {
      fx.push_back(&st.engine.CreateObject("fx" + std::to_string(i)).AddComponent<ParticleSystem>());
      fx.back()->Stop(true);  // it played on creation
      st.level->filler.fillVFX.emplace_back(fx.back());
    }
    st.level->chosenStepIndex = c.chosen;
    std::vector<std::string> errors;
    st.engine.log().AddSink([&](LogLevel l, std::string_view m) {
      if (l == LogLevel::Error) errors.emplace_back(m);
    });
    st.Begin();
    ASSERT_TRUE(st.WaitReady());
    st.pointer->FeedPress(st.ToScreen(st.tool->position().xy()));
    st.engine.Frame();
    ASSERT_TRUE(st.level->filler.dragging);
    for (int i = 0; i < c.effects; ++i)
      EXPECT_EQ(fx[static_cast<size_t>(i)]->isPlaying(), i == c.expected)
          << "level " << c.actualLevel << " fx " << i;
    st.pointer->FeedRelease(st.ToScreen(st.tool->position().xy()));
    st.engine.Frame();
    for (ParticleSystem* p : fx) EXPECT_FALSE(p->isPlaying());
    const bool level9WithoutEffects = c.actualLevel == 9 && c.effects == 0;
    ASSERT_EQ(errors.size(), level9WithoutEffects ? 1u : 0u);
    if (level9WithoutEffects) {
      EXPECT_EQ(errors[0], "Filler: in level 9 every filler needs an effect; the one over 'Area' has none");
    }
  }
}

TEST(Filler, IdleSoundStartsOnlyAtARelease) {
  FillerStage st;
  st.Build();
  Filler& f = st.level->filler;
  f.soundvfx = MakeClip("rub", 1, std::vector<float>(4800, 0.1f));
  f.soundUse = MakeClip("use", 1, std::vector<float>(4800, 0.1f));
  f.soundIdle = MakeClip("idle", 1, std::vector<float>(4800, 0.1f));
  st.Begin();
  ASSERT_TRUE(st.WaitReady());
  EXPECT_TRUE(f.handTUT->activeSelf()) << "the hand shows when the tool has arrived";
  EXPECT_EQ(st.Count("sfx", f.soundIdle), 0) << "not while the tool comes in";
  const Vec2 at = st.ToScreen(st.tool->position().xy());
  st.pointer->FeedPress(at);
  st.engine.Frame();
  EXPECT_FALSE(f.handTUT->activeSelf());
  EXPECT_EQ(st.Count("sfx", f.soundIdle), 0) << "not at the first press";
  EXPECT_EQ(st.Count("sfx", f.soundUse), 1);
  EXPECT_EQ(st.Count("sfx", f.soundvfx), 1);
  size_t mark = st.events.size();
  st.pointer->FeedRelease(at);
  st.engine.Frame();
  EXPECT_EQ(st.Count("sfx", f.soundIdle, mark), 1) << "the idle loop begins at the release";
  EXPECT_EQ(st.Count("sfx_stop", f.soundUse, mark), 1);
  EXPECT_EQ(st.Count("sfx_stop", f.soundvfx, mark), 1);
  mark = st.events.size();
  st.pointer->FeedPress(at);
  st.engine.Frame();
  EXPECT_EQ(st.Count("sfx_stop", f.soundIdle, mark), 1) << "and stops at the next press";
  EXPECT_EQ(st.Count("sfx", f.soundUse, mark), 1);
}

TEST(Filler, AReleaseEndsThePressVibrationWithOrWithoutClips) {
  for (bool clips : {false, true}) {
    FillerStage st;
    auto& bridge = st.engine.AddSystem(std::make_unique<android::AndroidBridge>(st.engine), {});
    const std::shared_ptr<android::Vibrator> vibrator = android::InstallVibration(bridge);
    st.Build();
    Filler& f = st.level->filler;
    if (clips) f.soundUse = MakeClip("use", 1, std::vector<float>(4800, 0.1f));
    st.Begin();
    ASSERT_TRUE(st.WaitReady());
    st.pointer->FeedPress(st.ToScreen({0, 0}));
    st.engine.Frame();
    EXPECT_TRUE(vibrator->active()) << "the tool buzzes while held";
    st.pointer->FeedRelease(st.ToScreen({0, 0}));
    st.engine.Frame();
    EXPECT_FALSE(vibrator->active()) << (clips ? "with" : "without") << " a use sound";
  }
}

TEST(Filler, DragMovesTheToolByThePointersDisplacementAndGrowsTheTrail) {
  FillerStage st;
  st.Build();
  Filler& f = st.level->filler;
  auto& line = st.engine.CreateObject("Trail").AddComponent<LineRenderer>();
  f.linePreset = Handle<LineRenderer>(&line);
  st.Begin();
  EXPECT_FLOAT_EQ(line.startWidth, 1.0f) << "the trail is the fill diameter wide";
  ASSERT_TRUE(st.WaitReady());
  EXPECT_NEAR(st.tool->position().y, 0.0f, 1e-5f) << "a filler tool rests at y 0";
  // Press beside the tool: it follows the displacement, it does not jump to the finger.
  const Vec2 press = st.ToScreen({1.0f, 1.0f});
  st.pointer->FeedPress(press);
  st.engine.Frame();
  // The press frame counts as a move (from where the pointer last moved): the tool stays put.
  const int afterPress = line.positionCount();
  EXPECT_NEAR(st.tool->position().x, 0.0f, 1e-4f);
  st.Run(0.1);
  EXPECT_EQ(line.positionCount(), afterPress) << "holding still adds no trail points";
  st.pointer->FeedMove(st.ToScreen({0.0f, 1.0f}));
  st.engine.Frame();
  EXPECT_NEAR(st.tool->position().x, -1.0f, 1e-4f);
  EXPECT_NEAR(st.tool->position().y, 0.0f, 1e-4f);
  EXPECT_EQ(line.positionCount(), afterPress + 1);
  EXPECT_GT(f.cleanedCount, 0);
}

TEST(Filler, APressBeforeTheToolArrivesStartsNothing) {
  FillerStage st;
  st.Build();
  Filler& f = st.level->filler;
  f.soundUse = MakeClip("use", 1, std::vector<float>(4800, 0.1f));
  auto& fx = st.engine.CreateObject("fx").AddComponent<ParticleSystem>();
  fx.Stop(true);
  f.fillVFX.emplace_back(&fx);
  st.Begin();
  st.pointer->FeedPress(st.ToScreen({0, 0}));
  st.engine.Frame();
  EXPECT_FALSE(f.executing);
  EXPECT_FALSE(f.dragging);
  EXPECT_EQ(st.Count("sfx", f.soundUse), 0);
  EXPECT_FALSE(fx.isPlaying());
  st.pointer->FeedRelease(st.ToScreen({0, 0}));
  ASSERT_TRUE(st.WaitReady());
  EXPECT_TRUE(f.handTUT->activeSelf()) << "the hand still shows when the tool arrives";
  EXPECT_EQ(st.Count("sfx", f.soundUse), 0);
}

TEST(Filler, DraggedToolStaysInTheViewAroundTheCameraOfThePress) {
  // Camera half height 10 on a 9:16 screen: half width 5.625; the tool's corners are 0.3 out.
  for (float camX : {0.0f, 2.0f}) {
    FillerStage st;
    st.Build({20.0f, 4.0f});
    st.Begin();
    ASSERT_TRUE(st.WaitReady());
    Transform& cam = Camera::main(st.engine)->transform();
    cam.set_position({camX, 0, -10});
    st.pointer->FeedPress(st.ToScreen({camX, 0}));
    st.engine.Frame();
    // Far to the right: the tool stops with its right corner on the view's edge.
    st.pointer->FeedMove(st.ToScreen({camX + 30.0f, 0}));
    st.engine.Frame();
    EXPECT_NEAR(st.tool->position().x, camX + 5.625f - 0.3f, 1e-3f) << "camera at " << camX;
    // Moving the camera afterwards does not move the clamp: it is centred where the press was.
    cam.set_position({camX + 1.0f, 0, -10});
    st.pointer->FeedMove(st.ToScreen({camX + 31.0f, 0}));
    st.engine.Frame();
    EXPECT_NEAR(st.tool->position().x, camX + 5.625f - 0.3f, 1e-3f) << "camera at " << camX;
  }
}

}  // namespace
}  // namespace ls::game
