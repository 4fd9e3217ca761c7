// The Scrape step under a scripted pointer on a one-step level built in code: the lead-in plays
// with the hand shown; a press before it ends hides the hand and starts nothing; holding advances
// the frozen action by animTime / scrapeTime of each held frame, in any number of presses; the bar
// stops below 1; the close plays at normal speed (faster while held) and its end completes the
// step; bad scene data is named and never holds the level.
#include "game/Gameplay/Steps/Scrape.hpp"

#include <gtest/gtest.h>

#include "engine/core/type_registry.hpp"
#include "scrape_fixture.hpp"

namespace ls::game {
namespace {

using testing::ScrapeConfig;
using testing::ScrapeRig;

TEST(Scrape, PressingDuringTheLeadInHidesTheHandButStartsNothing) {
  ScrapeRig rig;
  EXPECT_TRUE(rig.hand->activeSelf()) << "the hand shows at once";
  EXPECT_EQ(rig.playing(), "seam1");
  EXPECT_FALSE(rig.scrape().executing);
  const size_t mark = rig.Mark();
  rig.Press({0, 0});
  EXPECT_FALSE(rig.hand->activeSelf());
  EXPECT_FALSE(rig.scrape().dragging);
  EXPECT_EQ(rig.Sounds("sfx", rig.loop, mark), 0);
  // Still held when the lead-in ends: that press does not scrape.
  ASSERT_TRUE(rig.Ready());
  EXPECT_EQ(rig.playing(), "seam2");
  EXPECT_EQ(rig.currentPhase->timeScale, 0.0f);
  EXPECT_FLOAT_EQ(rig.scrape().animTime, 2.0f);
  rig.Run(1.0);
  EXPECT_EQ(rig.scrape().timePassed, 0.0f);
  EXPECT_EQ(rig.entry()->TrackTime, 0.0f) << "the action does not move by itself";
  EXPECT_TRUE(rig.Fills(mark).empty());
  bool ready = false;
  for (const auto& e : rig.Events("step", mark))
    if (e.value("action", "") == "ready" && e.value("step", "") == "Scrape") ready = true;
  EXPECT_TRUE(ready);
}

TEST(Scrape, HoldingScrapeTimeInAnyNumberOfPressesCompletesTheAction) {
  struct Case {
    const char* name;
    int presses;
    double frame;
  };
  const Case cases[] = {{"one press of 3 s", 1, 1.0 / 60.0}, {"three presses of 1 s", 3, 0.02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrapeConfig cfg;
    cfg.frame = c.frame;
    ScrapeRig rig(cfg);
    ASSERT_TRUE(rig.Ready());
    const size_t mark = rig.Mark();
    const double each = 3.0 / c.presses;
    for (int i = 0; i < c.presses; ++i) {
      // All but the last press: held in full, then a rest in which nothing advances.
      const bool last = i == c.presses - 1;
      rig.Hold(last ? each - 2 * c.frame : each);
      const float held = rig.scrape().timePassed;
      rig.Run(0.5);
      EXPECT_EQ(rig.scrape().timePassed, held) << "released: nothing advances";
    }
    EXPECT_EQ(rig.Sounds("sfx", rig.loop, mark), c.presses);
    EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), c.presses);
    // Just short of 3 s of holding: the action is still frozen, the bar just below 1.
    EXPECT_EQ(rig.playing(), "seam2");
    EXPECT_EQ(rig.currentPhase->timeScale, 0.0f);
    const std::vector<float> fills = rig.Fills(mark);
    ASSERT_FALSE(fills.empty());
    for (float f : fills) EXPECT_LT(f, 1.0f);
    EXPECT_GT(fills.back(), 0.97f);
    EXPECT_NEAR(rig.scrape().timePassed, rig.entry()->TrackTime, 1e-4f);
    // Two more held frames: the action completes and the close plays at normal speed.
    rig.Press({0, 0});
    rig.Run(3 * c.frame);
    EXPECT_EQ(rig.playing(), "seam1");
    EXPECT_EQ(rig.currentPhase->timeScale, 1.0f);
    EXPECT_TRUE(rig.scrape().executing) << "executing through the close";
    for (float f : rig.Fills(mark)) EXPECT_LT(f, 1.0f) << "the step never reports 1";
    EXPECT_EQ(rig.panel->currentStepProgress, 0) << "the bar is the level's to tick";
    rig.Release({0, 0});
  }
}

TEST(Scrape, TheCloseEndsTheStepAndAHeldPointerPlaysItFaster) {
  struct Case {
    bool held;
    double closeSeconds;  // the 1 s close: normal speed, or normal + 2/3 while held
  };
  for (const Case c : {Case{false, 1.0}, Case{true, 0.6}}) {
    SCOPED_TRACE(c.held ? "held" : "released");
    ScrapeRig rig;
    ASSERT_TRUE(rig.Ready());
    rig.Press({0, 0});
    ASSERT_TRUE(rig.RunUntil([&] { return rig.playing() == "seam1"; }, 4.0));
    if (!c.held) rig.Release({0, 0});
    const double start = rig.Now();
    const size_t mark = rig.Mark();
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.scrape().executing; }, 3.0));
    EXPECT_NEAR(rig.Now() - start, c.closeSeconds, 0.06);
    EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), c.held ? 1 : 0) << "the close ends the loop";
    // The level hears of it after the camera's return (1 s).
    EXPECT_EQ(rig.level->completions, 0);
    rig.Run(1.1);
    EXPECT_EQ(rig.level->completions, 1);
    rig.Run(1.0);
    EXPECT_EQ(rig.level->completions, 1);
  }
}

TEST(Scrape, PauseStopsTheScrapingSound) {
  ScrapeRig rig;
  ASSERT_TRUE(rig.Ready());
  rig.Press({0, 0});
  rig.Run(0.5);
  ASSERT_TRUE(rig.scrape().dragging);
  const size_t mark = rig.Mark();
  GameController::Instance->isPaused = true;
  rig.Run(0.5);
  const float paused = rig.scrape().timePassed;
  EXPECT_FALSE(rig.scrape().dragging);
  EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), 1);
  GameController::Instance->isPaused = false;
  rig.Run(0.5);
  EXPECT_EQ(rig.scrape().timePassed, paused) << "the held finger needs a new press";
}

TEST(Scrape, BadSceneDataIsNamedAndNeverHoldsTheLevel) {
  struct Case {
    ScrapeConfig cfg;
    const char* line;
  };
  auto with = [](auto set) {
    ScrapeConfig c;
    set(c);
    return c;
  };
  const Case cases[] = {
      {with([](ScrapeConfig& c) { c.action = "peel"; }),
       "Scrape: 'peel' is not an animation of 'CurrentPhase'; the first hold finishes the scrape"},
      {with([](ScrapeConfig& c) { c.action = "idle"; }),
       "Scrape: 'idle' of 'CurrentPhase' has no length; the first hold finishes the scrape"},
      {with([](ScrapeConfig& c) { c.scrapeTime = 0.0f; }), "Scrape: scrapeTime must be above 0"},
      {with([](ScrapeConfig& c) { c.start = "intro"; }),
       "Scrape: 'intro' is not an animation of 'CurrentPhase'; skipped"},
      {with([](ScrapeConfig& c) { c.finish = "outro"; }),
       "Scrape: 'outro' is not an animation of 'CurrentPhase'; skipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScrapeRig rig(c.cfg);
    ASSERT_TRUE(rig.Ready()) << "the lead-in ends or is skipped";
    // Nothing finishes without a hold.
    rig.Run(2.0);
    EXPECT_TRUE(rig.scrape().executing);
    EXPECT_EQ(rig.level->completions, 0);
    rig.Press({0, 0});
    ASSERT_TRUE(rig.RunUntil([&] { return rig.level->completions == 1; }, 8.0));
    EXPECT_TRUE(rig.Logged(c.line));
    EXPECT_FALSE(rig.scrape().executing);
  }
}

TEST(Scrape, ALevelDestroyedMidScrapeLeavesNothingRunning) {
  ScrapeRig rig;
  ASSERT_TRUE(rig.Ready());
  rig.Press({0, 0});
  rig.Run(1.0);
  rig.engine.Destroy(rig.level->gameObject());
  rig.level = nullptr;
  rig.engine.Frame();
  // The action completes without its level: no close is started.
  rig.currentPhase->AnimationState().Update(5.0f);
  rig.Run(2.0);
  EXPECT_EQ(rig.playing(), "seam2");
  EXPECT_EQ(rig.currentPhase->timeScale, 0.0f);
}

TEST(Scrape, RegisteredFieldsForLevelTemplates) {
  TypeRegistry fresh;
  RegisterScrapeTypes(fresh);
  const TypeInfo* scrape = fresh.Find(typeid(Scrape));
  const TypeInfo* pump = fresh.Find(typeid(AirPump));
  ASSERT_NE(scrape, nullptr);
  ASSERT_NE(pump, nullptr);
  EXPECT_EQ(scrape->name, "Scrape");
  EXPECT_EQ(pump->name, "AirPump");
  for (const char* f : {"executing", "finishAnim", "soundvfx", "startAnim", "actionAnim", "scrapeTime",
                        "dragging", "animTime", "handTUT", "timePassed"})
    EXPECT_NE(scrape->FindField(fresh, f), nullptr) << f;
  for (const char* f : {"executing", "finishAnim", "soundvfx", "pumper", "startAnim", "endAnim", "phases",
                        "currentPhase", "pumpTUT"})
    EXPECT_NE(pump->FindField(fresh, f), nullptr) << f;
}

// The built-in player through the pointer only: it holds the finger on the car and rubs, resting
// now and then, until the step is done, then lifts the finger.
TEST(ScrapePlayer, CompletesTheStepHoldingOnTheCarInSeveralPresses) {
  ScrapeConfig cfg;
  cfg.scrapeTime = 5.0f;
  cfg.seed = 4;
  cfg.withPlayer = true;
  ScrapeRig rig(cfg);
  const Camera* cam = Camera::main(rig.engine);
  int presses = 0, offCar = 0;
  const bool done = rig.RunUntil(
      [&] {
        if (rig.pointer->GetMouseButtonDown()) {
          ++presses;
          const Vec2 p = rig.pointer->pressPosition();
          if (!rig.car->OverlapPoint(cam->ScreenToWorldPoint({p.x, p.y, 0}).xy())) ++offCar;
        }
        return rig.level->completions == 1;
      },
      30.0);
  ASSERT_TRUE(done) << "scraped " << rig.scrape().timePassed << " of " << rig.scrape().animTime << " s";
  EXPECT_GE(presses, 2) << "a hand rests now and then";
  EXPECT_EQ(offCar, 0) << "every press on the car";
  EXPECT_FALSE(rig.driver->finger.down()) << "the finger lifted when the step was done";
}

}  // namespace
}  // namespace ls::game
