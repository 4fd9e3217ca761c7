// Level 1's hose under a scripted pointer on the shipped content: a press and a release in one
// frame, a press before the tool has arrived, holding still, the coverage check at exactly the
// radius, and the coverage threshold on both screen shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/colliders.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/Ads/AdsController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Levels/Level1.hpp"
#include "game/Popups/SettingPop.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "game/UI/Panels/MainPanel.hpp"
#include "services/mediation/mediation.hpp"
#include "services/overlay/services_overlay.hpp"
#include "shipped_game.hpp"

namespace ls::game {
namespace {

using testing::ShippedGame;
using testing::ShippedGameOptions;

constexpr double kFrame = 1.0 / 60.0;

// Sound loops of `clip` started since `mark`.
int SoundStarts(const ShippedGame& g, const Wash& w, size_t mark) {
  int n = 0;
  for (const auto& e : g.Events("sfx", mark))
    if (w.soundvfx && e.value("clip", "") == w.soundvfx->name()) ++n;
  return n;
}

bool EffectPlaying(const Wash& w) {
  for (const auto& fx : w.washVFX)
    if (fx && fx->isPlaying()) return true;
  return false;
}

// The screen point under the tool, so a drag from there moves the tool under the pointer.
Vec2 ToolOnScreen(const ShippedGame& g, const Wash& w) { return g.ToScreen(w.pipe->position().xy()); }

// Press on the tool, move the pointer so the tool passes through every grid point row by row
// (alternating direction), release, and run until the step stops executing or the script ends.
void SweepGrid(ShippedGame& game, const Wash& wash, const std::vector<std::vector<Vec2>>& grid) {
  Vec2 tool = wash.pipe->position().xy();
  Vec2 screen = game.ToScreen(tool);
  double t = game.script->Now() + kFrame;
  game.script->Press(t, screen);
  bool right = true;
  for (const auto& row : grid) {
    if (row.empty()) continue;
    for (size_t i = 0; i < row.size(); ++i) {
      const Vec2 target = right ? row[i] : row[row.size() - 1 - i];
      const Vec2 s = screen + (game.ToScreen(target) - game.ToScreen(tool));
      const double seconds = std::max(kFrame, static_cast<double>(Vec2::Distance(target, tool)) * 0.1);
      game.MoveAlong(t, screen, s, seconds);
      t += seconds;
      screen = s;
      tool = target;
    }
    right = !right;
  }
  game.script->Release(t + kFrame, screen);
  game.RunUntil([&] { return !wash.executing; }, t - game.script->Now() + 2.0);
  game.script->Clear();
  game.Run(2 * kFrame);
}

TEST(Level1Input, PressAndReleaseInOneFrameKeepsSprayingUntilTheNextRelease) {
  ShippedGame game;
  ASSERT_TRUE(game.StartLevel1());
  Wash& wash = game.level1()->wash;
  const Vec2 at = ToolOnScreen(game, wash);
  const double t0 = game.script->Now() + kFrame;
  const size_t mark = game.Mark();
  game.script->Tap(t0, at);
  game.Run(3 * kFrame);
  EXPECT_TRUE(wash.dragging) << "only the press counts";
  EXPECT_TRUE(EffectPlaying(wash));
  EXPECT_EQ(SoundStarts(game, wash, mark), 1);
  // With no button held, moving the pointer still drags the spraying tool.
  const Vec3 before = wash.pipe->position();
  const Vec2 onCar = at + (game.ToScreen(game.level1()->car->bounds().center()) - at);
  game.MoveAlong(game.script->Now() + kFrame, at, onCar, 0.5);
  game.Run(0.6);
  EXPECT_TRUE(wash.dragging);
  EXPECT_GT(std::abs(wash.pipe->position().y - before.y), 0.1f);
  EXPECT_FALSE(game.Events("progress", mark).empty()) << "the tool sprayed the vehicle";
  // A held button never saw a release: the next press and its release end the spray.
  game.script->Press(game.script->Now() + kFrame, onCar);
  game.script->Release(game.script->Now() + 0.2, onCar);
  game.Run(0.3);
  EXPECT_FALSE(wash.dragging);
  EXPECT_FALSE(EffectPlaying(wash));
  EXPECT_EQ(SoundStarts(game, wash, mark), 1) << "the second press does not start a second loop";
  EXPECT_EQ(game.Events("sfx_stop", mark).size(), 1u);
}

TEST(Level1Input, PressBeforeTheToolHasArrivedDoesNothing) {
  ShippedGame game;
  ASSERT_TRUE(game.installed);
  ASSERT_TRUE(game.WaitForStart());
  game.mainPanel().startBtn->onClick.Invoke();
  ASSERT_TRUE(game.WaitForOptions(30.0));
  const size_t mark = game.Mark();
  game.panel().options[0]->onClick.Invoke();  // the hose starts coming in (0.5 s)
  Wash& wash = game.level1()->wash;
  ASSERT_FALSE(wash.executing);
  const Vec2 at = ToolOnScreen(game, wash);
  game.script->Press(game.script->Now() + kFrame, at);
  game.MoveAlong(game.script->Now() + 2 * kFrame, at, at + Vec2{60, 0}, 0.1);
  game.script->Release(game.script->Now() + 0.2, at + Vec2{60, 0});
  game.Run(0.25);
  EXPECT_FALSE(wash.executing) << "still on its way";
  EXPECT_EQ(SoundStarts(game, wash, mark), 0);
  EXPECT_FALSE(EffectPlaying(wash));
  EXPECT_TRUE(game.Events("progress", mark).empty());
  ASSERT_TRUE(game.RunUntil([&] { return wash.executing; }, 2.0));
  ASSERT_TRUE(wash.handTUT);
  EXPECT_TRUE(wash.handTUT->activeSelf()) << "the hand shows when the tool arrives";
  EXPECT_FALSE(wash.dragging);
  game.script->Press(game.script->Now() + kFrame, ToolOnScreen(game, wash));
  game.Run(3 * kFrame);
  EXPECT_FALSE(wash.handTUT->activeSelf()) << "the next press hides it";
  EXPECT_TRUE(wash.dragging);
  EXPECT_EQ(SoundStarts(game, wash, mark), 1);
}

TEST(Level1Input, HoldingStillAddsNoTrailAndNoProgress) {
  ShippedGame game;
  ASSERT_TRUE(game.StartLevel1());
  Wash& wash = game.level1()->wash;
  ASSERT_TRUE(wash.linePreset);
  const Vec2 at = ToolOnScreen(game, wash);
  game.script->Press(game.script->Now() + kFrame, at);
  game.MoveAlong(game.script->Now() + 2 * kFrame, at, at + Vec2{0, -150}, 0.3);
  game.Run(0.5);
  ASSERT_TRUE(wash.dragging);
  const int points = wash.linePreset->positionCount();
  const int covered = wash.cleanedCount;
  EXPECT_GT(points, 0);
  const size_t mark = game.Mark();
  game.Run(1.0);  // held, not moved
  EXPECT_EQ(wash.linePreset->positionCount(), points);
  EXPECT_EQ(wash.cleanedCount, covered);
  EXPECT_TRUE(game.Events("progress", mark).empty());
  EXPECT_TRUE(wash.dragging);
}

// The settings popup pauses play: a spray stops at once, and after closing a new press is needed.
TEST(Level1Input, SettingsPopupStopsTheSprayUntilANewPress) {
  ShippedGame game;
  ASSERT_TRUE(game.StartLevel1());
  Wash& wash = game.level1()->wash;
  const Vec2 at = ToolOnScreen(game, wash);
  const Vec2 onCar = game.ToScreen(game.level1()->car->bounds().center());
  game.script->Press(game.script->Now() + kFrame, at);
  game.MoveAlong(game.script->Now() + 2 * kFrame, at, onCar, 0.3);
  game.Run(0.4);
  ASSERT_TRUE(wash.dragging);
  game.ui().settingPop->Show();
  game.Run(2 * kFrame);
  EXPECT_FALSE(wash.dragging);
  EXPECT_FALSE(EffectPlaying(wash));
  game.ui().settingPop->ClosePopup();
  game.Run(0.3);
  ASSERT_FALSE(GameController::Instance->isPaused);
  // Still held, moved: nothing is sprayed.
  const size_t mark = game.Mark();
  const Vec3 before = wash.pipe->position();
  game.MoveAlong(game.script->Now() + kFrame, onCar, onCar + Vec2{100, 0}, 0.3);
  game.Run(0.4);
  EXPECT_FALSE(wash.dragging);
  EXPECT_TRUE(game.Events("progress", mark).empty());
  EXPECT_FLOAT_EQ(wash.pipe->position().x, before.x);
  game.script->Release(game.script->Now() + kFrame, onCar + Vec2{100, 0});
  game.script->Press(game.script->Now() + 3 * kFrame, onCar + Vec2{100, 0});
  game.Run(0.2);
  EXPECT_TRUE(wash.dragging);
  EXPECT_TRUE(EffectPlaying(wash));
}

// A press belongs to one place: taps on the top bar's buttons mid-wash, and presses and drags on
// the settings popup, never start the spray, move the hose or count coverage; the next press on
// the world does.
TEST(Level1Input, PressesOnTheTopBarAndOnThePopupNeverReachTheHose) {
  ShippedGame game;
  ASSERT_TRUE(game.StartLevel1());
  Wash& wash = game.level1()->wash;
  UIController& ui = game.ui();
  UiSystem& uis = *game.engine.GetSystem<UiSystem>();
  const auto centre = [&](const Component& c) {
    const Rect r = uis.ScreenRectOf(static_cast<const RectTransform&>(c.transform()));
    return Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  };
  const Vec2 tool = ToolOnScreen(game, wash);
  const Vec3 toolAt = wash.pipe->position();
  const size_t mark = game.Mark();
  const auto untouched = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(wash.dragging);
    EXPECT_FALSE(EffectPlaying(wash));
    EXPECT_EQ(SoundStarts(game, wash, mark), 0);
    EXPECT_TRUE(game.Events("progress", mark).empty());
    EXPECT_EQ(wash.pipe->position(), toolAt);
  };
  // The no-ads button does nothing else: the press is the UI's alone.
  game.script->Tap(game.script->Now() + kFrame, centre(*ui.removeAdsBtn));
  game.Run(0.2);
  untouched("no-ads tap");
  // The settings button opens the popup; presses on its body and a drag from its dim over the
  // hose stay with it (the dim's press closes it, as a tap beside the popup does).
  game.script->Tap(game.script->Now() + kFrame, centre(*ui.settingsBtn));
  game.Run(0.7);
  ASSERT_TRUE(ui.settingPop->isShowing());
  untouched("settings tap");
  const Rect body =
      uis.ScreenRectOf(static_cast<const RectTransform&>(ui.settingPop->settingPopup->transform()));
  ASSERT_TRUE(body.Contains(tool)) << "the hose lies under the popup's body";
  game.script->Press(game.script->Now() + kFrame, tool);
  game.MoveAlong(game.script->Now() + 2 * kFrame, tool, tool + Vec2{-200, 0}, 0.2);
  game.script->Release(game.script->Now() + 0.3, tool + Vec2{-200, 0});
  game.Run(0.4);
  EXPECT_TRUE(ui.settingPop->isShowing()) << "a drag on the body closes nothing";
  untouched("drag on the popup's body, over the hose");
  const Vec2 dim{body.center().x, body.y - 120.0f};
  game.script->Press(game.script->Now() + kFrame, dim);
  game.MoveAlong(game.script->Now() + 2 * kFrame, dim, dim + Vec2{0, -30}, 0.2);
  game.script->Release(game.script->Now() + 0.3, dim + Vec2{0, -30});
  game.Run(0.5);
  EXPECT_FALSE(ui.settingPop->isShowing()) << "the dim around the popup closes it";
  ASSERT_FALSE(GameController::Instance->isPaused);
  untouched("press on the dim, over the car");
  // The world's own press still works.
  game.script->Press(game.script->Now() + kFrame, tool);
  game.Run(3 * kFrame);
  EXPECT_TRUE(wash.dragging);
  EXPECT_EQ(SoundStarts(game, wash, mark), 1);
}

// The coverage check on a small grid over a box collider: a grid point at exactly the radius
// (half the diameter) is covered, one just beyond is not, and with no collider under the circle
// nothing counts.
TEST(WashCoverage, PointAtExactlyTheRadiusIsCovered) {
  struct Case {
    const char* name;
    int water;  // diameter 0.5, 0.8 or 1.6
    Vec2 toolAt;
    bool colliderUnder;
    int expected;  // of the five points below
  };
  const Case cases[] = {
      {"water 1, r 0.25", 1, {0, 0}, true, 4},
      {"water 2, r 0.4", 2, {0, 0}, true, 4},
      {"water 3, r 0.8", 3, {0, 0}, true, 4},
      {"no collider under the circle", 3, {40, 40}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShippedGame game;
    ASSERT_TRUE(game.installed);
    GameObject& host = game.engine.CreateObject("GridHost");
    host.SetActive(false);
    BaseLevel& level = host.AddComponent<Level1>();
    GameObject& carObj = game.engine.CreateObject("Box");
    carObj.AddComponent<BoxCollider2D>().size = {4, 4};
    const float r = Wash::DiameterFor(c.water, false) * 0.5f;
    const Vec2 o = c.toolAt;
    // Four points at exactly r (one per axis direction) and one a hair beyond.
    level.matrix = {{{o.x + r, o.y}, {o.x - r, o.y}},
                    {{o.x, o.y + r}, {o.x, o.y - r}},
                    {{o.x + r * 1.001f, o.y + r * 0.05f}}};
    GameObject& pipeObj = game.engine.CreateObject("Pipe");
    pipeObj.transform().set_position({o.x, o.y, 0});
    Wash wash;
    wash.pipe = Handle<Transform>(&pipeObj.transform());
    wash.cleanThreshold = 2.0f;  // never completes: only the count is looked at
    wash.SetStepData(level, c.water, nullptr);
    ASSERT_EQ(wash.cleanedTotal, 5);
    if (!c.colliderUnder) {
      ASSERT_FALSE(carObj.GetComponent<BoxCollider2D>()->OverlapPoint(o));
    }
    wash.CleanCheck();
    EXPECT_EQ(wash.cleanedCount, c.expected);
    if (c.expected > 0) {
      EXPECT_TRUE(wash.cleaned[0][0] && wash.cleaned[0][1] && wash.cleaned[1][0] && wash.cleaned[1][1]);
      EXPECT_FALSE(wash.cleaned[2][0]);
    }
  }
}

// On both screen shapes the hose comes in to its height (2.5 on 9:16, 0 on a taller screen), and a
// serpentine drag over the vehicle finishes the wash in the first check at or above the threshold.
TEST(Level1Input, CoverageThresholdOnBothScreenShapes) {
  struct Case {
    int height;
    float toolY;
  };
  for (const Case& c : {Case{1920, 2.5f}, Case{2400, 0.0f}}) {
    SCOPED_TRACE(c.height);
    ShippedGameOptions o;
    o.height = c.height;
    ShippedGame game(o);
    ASSERT_TRUE(game.StartLevel1());
    Level1& level = *game.level1();
    Wash& wash = level.wash;
    EXPECT_NEAR(wash.pipe->position().y, c.toolY, 1e-3f);
    const geo::Bounds b = level.car->bounds();
    ASSERT_FALSE(b.empty);
    const size_t mark = game.Mark();
    SweepGrid(game, wash, level.matrix);
    EXPECT_FALSE(wash.executing) << "the wash finished";
    std::vector<float> fills;
    for (const auto& e : game.Events("progress", mark))
      if (e.contains("fill") && e.value("slot", -1) == 0) fills.push_back(e.value("fill", 0.0f));
    ASSERT_FALSE(fills.empty());
    EXPECT_GE(fills.back(), wash.cleanThreshold);
    for (size_t i = 0; i + 1 < fills.size(); ++i) EXPECT_LT(fills[i], wash.cleanThreshold) << i;
    EXPECT_EQ(game.panel().currentStepProgress, fills.back() >= 1.0f ? 1 : 0);
  }
}

}  // namespace
}  // namespace ls::game

namespace ls::game {
namespace {

// The water reuse after the foam: a free first water brings a second choice and the rinse uses
// the water picked there; a paid first water rinses at once with the same water, no second choice.
TEST(Level1Flow, WaterReuseAfterTheFoam) {
  struct Case {
    const char* name;
    int first;   // option of the first water choice
    int second;  // option of the second choice (free first water only)
    float rinseDiameter;
  };
  for (const Case& c : {Case{"free first", 0, 1, 0.8f}, Case{"paid first", 1, -1, 0.8f}}) {
    SCOPED_TRACE(c.name);
    ShippedGameOptions o;
    o.ads = "rewarded_length=1";
    ShippedGame game(o);
    ASSERT_TRUE(game.installed);
    ASSERT_TRUE(game.WaitForStart());
    game.mainPanel().startBtn->onClick.Invoke();
    ASSERT_TRUE(game.WaitForOptions(30.0));
    // Closes whatever advert is on screen, as a person would.
    const auto* mediation = game.engine.GetSystem<services::Mediation>();
    auto dismiss = [&] {
      for (int i = 0; i < 10; ++i) {
        // A full-screen advert shows its close button only after a while.
        game.RunUntil([&] { return !mediation->overlay() || services::OverlayDismissPoint(game.engine); },
                      6.0);
        const auto p = services::OverlayDismissPoint(game.engine);
        if (!p) return;
        game.script->Tap(game.script->Now() + kFrame, *p);
        game.Run(0.5);
      }
    };
    auto pick = [&](int option) {
      const bool paid = option != 0;
      if (paid) {
        ASSERT_TRUE(game.RunUntil([] { return AdsController::Instance->IsRewardedReady(); }, 30.0));
      }
      dismiss();
      game.panel().options[static_cast<size_t>(option)]->onClick.Invoke();
      if (!paid) return;
      ASSERT_TRUE(game.RunUntil(
          [&] {
            return mediation->overlay().has_value() &&
                   mediation->overlay()->format == services::AdFormat::Rewarded;
          },
          5.0));
      game.Run(1.5);
      game.script->Tap(game.script->Now() + kFrame, mediation->overlay()->closeButton.Center());
      ASSERT_TRUE(game.RunUntil([&] { return !mediation->overlay().has_value(); }, 2.0));
    };
    pick(c.first);
    Level1& level = *game.level1();
    ASSERT_TRUE(game.RunUntil([&] { return level.wash.executing; }, 10.0));
    SweepGrid(game, level.wash, level.matrix);
    ASSERT_FALSE(level.wash.executing);
    ASSERT_TRUE(game.RunUntil(
        [&] {
          dismiss();
          return level.foam.executing;
        },
        30.0));
    SweepGrid(game, level.foam, level.matrix);
    ASSERT_FALSE(level.foam.executing);
    const bool secondChoice = game.RunUntil(
        [&] {
          dismiss();
          return game.panel().OptionsShown() || level.wash2.executing;
        },
        30.0);
    ASSERT_TRUE(secondChoice);
    EXPECT_EQ(game.panel().OptionsShown(), c.second >= 0);
    if (c.second >= 0) pick(c.second);
    ASSERT_TRUE(game.RunUntil(
        [&] {
          dismiss();
          return level.wash2.executing;
        },
        30.0));
    EXPECT_FLOAT_EQ(level.wash2.cleanRadius, c.rinseDiameter);
    EXPECT_EQ(level.chosenWaterIndex, c.second >= 0 ? c.second : c.first);
  }
}

}  // namespace
}  // namespace ls::game

namespace ls::game {
namespace {

// A drag to the car's far right turns the hose round: its working end reaches the right end of the
// car while both of its corners (the grip included) stay on the screen; a drag back turns it again.
TEST(Level1Input, TheHoseTurnsRoundToReachTheRightEndWithItsGripOnScreen) {
  ShippedGame game;
  ASSERT_TRUE(game.StartLevel1());
  Wash& wash = game.level1()->wash;
  const Camera* cam = Camera::main(game.engine);
  ASSERT_NE(cam, nullptr);
  const float halfW = cam->orthographicSize * cam->aspect();
  float carRight = -1e9f;
  for (const auto& row : game.level1()->matrix)
    for (const Vec2& p : row) carRight = std::max(carRight, p.x);
  const Vec2 at = ToolOnScreen(game, wash);
  const Vec2 far = at + (game.ToScreen({carRight + 1.0f, 0}) - game.ToScreen({0, 0}));
  double t = game.script->Now() + kFrame;
  game.script->Press(t, at);
  game.MoveAlong(t + kFrame, at, far, 1.0);
  game.Run(1.3);
  ASSERT_TRUE(wash.dragging);
  EXPECT_TRUE(wash.mirrored());
  EXPECT_GE(wash.pipe->position().x, carRight - 0.05f) << "the working end reaches the car's right end";
  for (const Transform* b : {wash.bound1.Get(), wash.bound2.Get()})
    EXPECT_LE(b->position().x, cam->transform().position().x + halfW + 1e-3f) << "on the screen";
  t = game.script->Now() + kFrame;
  game.MoveAlong(t, far, at - Vec2{300, 0}, 1.0);
  game.Run(1.2);
  EXPECT_FALSE(wash.mirrored()) << "back on the left it faces the usual way";
  for (const Transform* b : {wash.bound1.Get(), wash.bound2.Get()})
    EXPECT_GE(b->position().x, cam->transform().position().x - halfW - 1e-3f);
}

}  // namespace
}  // namespace ls::game
