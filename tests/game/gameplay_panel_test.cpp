// The gameplay panel of the shipped Main scene: the step bar's slots, ticks and slide-out, and the
// option row's advert badges, including a rewarded advert that never comes.
#include <gtest/gtest.h>

#include "game/Ads/AdsController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/Levels/Level1.hpp"
#include "game/Popups/SelectLevel.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "game/UI/Panels/MainPanel.hpp"
#include "services/mediation/mediation.hpp"
#include "shipped_game.hpp"

namespace ls::game {
namespace {

using testing::ShippedGame;
using testing::ShippedGameOptions;

struct BarState {
  std::vector<bool> shown, checked;
  std::vector<float> fill;
  float y = 0.0f;
};

BarState Read(const GameplayPanel& p) {
  BarState s;
  for (size_t k = 0; k < p.steps.size(); ++k) {
    s.shown.push_back(p.steps[k]->gameObject().activeSelf());
    s.checked.push_back(p.checks[k]->activeSelf());
    s.fill.push_back(p.progresses[k]->fillAmount);
  }
  s.y = p.stepHolder->anchoredPosition().y;
  return s;
}

TEST(GameplayPanelStepBar, SlotsTicksAndSlideOut) {
  struct Case {
    const char* name;
    int icons;
    std::vector<float> updates;
    std::vector<bool> shown, checked;
    int current;
    float barY;  // -380 shown, 380 slid out
  };
  const Case cases[] = {
      {"three icons, no update", 3, {}, {true, true, true, false}, {false, false, false, false}, 0, -380.0f},
      {"three icons, three ticks",
       3,
       {1, 1, 1},
       {true, true, true, false},
       {true, true, true, false},
       3,
       -380.0f},
      {"four icons, four ticks",
       4,
       {1, 1, 1, 1},
       {true, true, true, true},
       {true, true, true, true},
       4,
       380.0f},
      {"half neither ticks nor moves",
       3,
       {0.5f},
       {true, true, true, false},
       {false, false, false, false},
       0,
       -380.0f},
      {"1.2 counts as full", 3, {1.2f}, {true, true, true, false}, {true, false, false, false}, 1, -380.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShippedGame game;
    ASSERT_TRUE(game.installed);
    GameplayPanel& p = game.panel();
    ASSERT_EQ(p.steps.size(), 4u) << "the shipped bar has four slots";
    p.Show();
    game.Run(0.6);
    const std::vector<SpriteRef> icons(static_cast<size_t>(c.icons));
    p.ToggleSteps(true, &icons);
    game.Run(0.6);
    for (float u : c.updates) p.UpdateProgress(u);
    game.Run(0.6);
    const BarState s = Read(p);
    EXPECT_EQ(s.shown, c.shown);
    EXPECT_EQ(s.checked, c.checked);
    EXPECT_EQ(p.currentStepProgress, c.current);
    EXPECT_FLOAT_EQ(s.y, c.barY);
    if (c.updates.size() == 1 && c.updates[0] < 1.0f) {
      EXPECT_FLOAT_EQ(s.fill[0], 0.5f);
    }
    if (c.updates.empty()) {
      for (int k = 0; k < c.icons; ++k) EXPECT_FLOAT_EQ(s.fill[static_cast<size_t>(k)], 0.0f);
    }
  }
}

// A step reports its fill on every pointer move; the trace gets an event only when the fill or
// the slot changes, and a new bar starts afresh.
TEST(GameplayPanelStepBar, TracesEachChangeOfProgressOnce) {
  ShippedGame game;
  ASSERT_TRUE(game.installed);
  GameplayPanel& p = game.panel();
  p.Show();
  game.Run(0.6);
  const std::vector<SpriteRef> icons(3);
  p.ToggleSteps(true, &icons);
  const size_t mark = game.Mark();
  for (float u : {0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.0f, 0.0f}) p.UpdateProgress(u);
  p.ToggleSteps(true, &icons);
  p.UpdateProgress(0.0f);
  std::vector<std::pair<int, float>> got;
  for (const auto& e : game.Events("progress", mark))
    got.emplace_back(e.value("slot", -1), e.value("fill", -1.0f));
  const std::vector<std::pair<int, float>> want = {{0, 0.25f}, {0, 0.5f}, {0, 1.0f}, {1, 0.0f}, {0, 0.0f}};
  EXPECT_EQ(got, want);
}

// A level's water choice: option 0 has no badge, 1 and 2 have one. With no rewarded advert to
// fill, pressing a badged option leaves the row on screen and nothing chosen; the free one goes.
TEST(GameplayPanelOptions, BadgesAndARefusedRewardedAdvert) {
  ShippedGameOptions o;
  o.ads = "rewarded.fill=0";
  ShippedGame game(o);
  ASSERT_TRUE(game.installed);
  ASSERT_TRUE(game.WaitForStart());
  game.mainPanel().startBtn->onClick.Invoke();
  ASSERT_TRUE(game.WaitForOptions(30.0));
  GameplayPanel& p = game.panel();
  ASSERT_EQ(p.adsIcons.size(), 3u);
  EXPECT_FALSE(p.adsIcons[0]->activeSelf());
  EXPECT_TRUE(p.adsIcons[1]->activeSelf());
  EXPECT_TRUE(p.adsIcons[2]->activeSelf());
  game.Run(1.0);
  const float rowY = p.optionHolder->anchoredPosition().y;
  EXPECT_FLOAT_EQ(rowY, 150.0f);

  for (size_t pick : {1u, 2u}) {
    SCOPED_TRACE(pick);
    const size_t mark = game.Mark();
    p.options[pick]->onClick.Invoke();
    game.Run(2.0);
    EXPECT_TRUE(p.OptionsShown());
    EXPECT_FLOAT_EQ(p.optionHolder->anchoredPosition().y, 150.0f);
    EXPECT_TRUE(game.Events("option", mark).empty()) << "nothing was chosen";
    bool refused = false;
    for (const auto& e : game.Events("ad", mark))
      if (e.value("format", "") == "rewarded" && !e.value("result", true)) refused = true;
    EXPECT_TRUE(refused) << "the rewarded advert reported a failure";
    ASSERT_NE(game.level1(), nullptr);
    EXPECT_FALSE(game.level1()->wash.executing);
    EXPECT_EQ(game.level1()->chosenWaterIndex, 0);
  }

  const size_t mark = game.Mark();
  p.options[0]->onClick.Invoke();
  const auto picks = game.Events("option", mark);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].value("picked", -1), 0);
  EXPECT_FALSE(p.OptionsShown());
}

// A badged option picks only once the rewarded advert reports its reward: watched to the end it
// goes through (and the wash takes that water), closed early it does not.
TEST(GameplayPanelOptions, BadgedOptionWaitsForTheReward) {
  struct Case {
    const char* name;
    double closeAt;  // seconds after the advert opened
    bool picked;
  };
  for (const Case& c : {Case{"watched", 3.0, true}, Case{"closed early", 0.5, false}}) {
    SCOPED_TRACE(c.name);
    ShippedGameOptions o;
    o.ads = "rewarded_length=2";
    ShippedGame game(o);
    ASSERT_TRUE(game.installed);
    ASSERT_TRUE(game.WaitForStart());
    game.mainPanel().startBtn->onClick.Invoke();
    ASSERT_TRUE(game.WaitForOptions(30.0));
    ASSERT_TRUE(game.RunUntil([] { return AdsController::Instance->IsRewardedReady(); }, 30.0));
    const size_t mark = game.Mark();
    game.panel().options[2]->onClick.Invoke();
    const auto* mediation = game.engine.GetSystem<services::Mediation>();
    ASSERT_TRUE(game.RunUntil([&] { return mediation->overlay().has_value(); }, 5.0));
    EXPECT_TRUE(game.Events("option", mark).empty()) << "nothing picked while the advert plays";
    game.Run(c.closeAt);
    const Vec2 close = mediation->overlay()->closeButton.Center();
    game.script->Tap(game.script->Now() + 1.0 / 60.0, close);
    ASSERT_TRUE(game.RunUntil([&] { return !mediation->overlay().has_value(); }, 2.0));
    game.Run(1.0);
    const auto picks = game.Events("option", mark);
    EXPECT_EQ(picks.size(), c.picked ? 1u : 0u);
    EXPECT_EQ(game.panel().OptionsShown(), !c.picked);
    ASSERT_NE(game.level1(), nullptr);
    EXPECT_EQ(game.level1()->chosenWaterIndex, c.picked ? 2 : 0);
    if (c.picked) {
      ASSERT_TRUE(game.RunUntil([&] { return game.level1()->wash.executing; }, 5.0));
      EXPECT_FLOAT_EQ(game.level1()->wash.cleanRadius, 1.6f);
    }
  }
}

// The row counts as shown only while it is on screen: not once the level picker has left the level
// mid-choice (the panel hides with its row up), and not when a choice comes with no option at all.
TEST(GameplayPanelOptions, ShownOnlyWhileOnScreen) {
  ShippedGame game;
  ASSERT_TRUE(game.installed);
  ASSERT_TRUE(game.WaitForStart());
  game.mainPanel().startBtn->onClick.Invoke();
  ASSERT_TRUE(game.WaitForOptions(30.0));
  GameplayPanel& p = game.panel();
  UIController& ui = game.ui();
  ui.selectLevelPop->Show();
  ui.selectLevelPop->BtnLevelClick(0);
  ASSERT_TRUE(game.RunUntil([&] { return game.level1() == nullptr; }, 5.0));
  EXPECT_FALSE(p.isShowing());
  EXPECT_FALSE(p.OptionsShown()) << "the panel went with its row up";
  EXPECT_FALSE(p.DoneShown());

  ASSERT_TRUE(game.WaitForStart());
  game.mainPanel().startBtn->onClick.Invoke();
  ASSERT_TRUE(game.WaitForOptions(30.0)) << "the next level's choice shows again";
  const std::vector<Option> none;
  p.ToggleOptions(true, &none);
  EXPECT_FALSE(p.OptionsShown()) << "a row with no button";
}

}  // namespace
}  // namespace ls::game
