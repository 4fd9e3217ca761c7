// The play cycle on the shipped Main scene: the screen transition, the reward flight and money
// count-up, the between-step advert alternation, the review offer after level 2, a level picked
// from the level-selection popup mid-level, and the main panel's drive-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/prefs/prefs.hpp"
#include "engine/render/camera.hpp"
#include "game/Ads/AdsController.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Levels/Level1.hpp"
#include "game/Gameplay/Steps/BaseStep.hpp"
#include "game/Popups/NewItemPop.hpp"
#include "game/Popups/SelectLevel.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "game/UI/Panels/MainPanel.hpp"
#include "game/UI/Panels/WinPanel.hpp"
#include "game/UI/UiTweens.hpp"
#include "services/review/review.hpp"
#include "shipped_game.hpp"

namespace ls::game {
namespace {

using testing::ShippedGame;
using testing::ShippedGameOptions;

constexpr double kFrame = 1.0 / 60.0;

float Now(ShippedGame& g) { return g.engine.time().time(); }

// The shipped content has five level templates; the game has nine. Repeating the first lets the
// win panel and the level choice run as in the nine-level game.
void UseNineLevels() {
  auto& levels = GameController::Instance->levels;
  while (levels.size() < 9) levels.push_back(levels.front());
}

TEST(PlayCycle, TransitionRunsTheCallbackAtItsMidpoint) {
  ShippedGame game;
  ASSERT_TRUE(game.installed);
  UIController& ui = game.ui();
  const float t = ui.transitionTime;
  ASSERT_GT(t, 0.1f);
  Image& cover = *ui.transition;
  const float start = Now(game);
  float calledAt = -1.0f;
  int calls = 0;
  ui.Transition([&] {
    calledAt = Now(game);
    ++calls;
    EXPECT_TRUE(cover.gameObject().activeSelf()) << "covered when the callback runs";
  });
  EXPECT_TRUE(cover.gameObject().activeSelf());
  game.RunUntil([&] { return calls > 0; }, 2.0 * static_cast<double>(t));
  ASSERT_EQ(calls, 1);
  EXPECT_NEAR(calledAt - start, t, 2 * kFrame);
  EXPECT_NEAR(cover.color.a, 1.0f, 0.05f);
  // Still fading out just before the end of the whole 2 × transitionTime.
  game.Run(static_cast<double>(t) - 4 * kFrame);
  EXPECT_TRUE(cover.gameObject().activeSelf());
  game.Run(8 * kFrame);
  EXPECT_FALSE(cover.gameObject().activeSelf());
  EXPECT_EQ(calls, 1);
}

TEST(PlayCycle, RewardFlightCountsMoneyUpFrom120To170) {
  ShippedGame game;
  ASSERT_TRUE(game.installed);
  UIController& ui = game.ui();
  PlayerData& data = DataController::Instance->playerData;
  data.money = 120;
  ui.UpdateMoney();
  ASSERT_TRUE(ui.moneyHolder && ui.moneyHolder->childCount() > 0 && ui.iconMoney);
  const float start = Now(game);
  ui.GoldChangeEffect(*ui.moneyHolder->GetChild(0), *ui.iconMoney);
  float firstMove = -1.0f, reached = -1.0f;
  int lastShown = 120;
  bool monotonic = true, recordEarly = false;
  const AudioClipPtr& money = AudioController::Instance->Money;
  ASSERT_TRUE(money);
  std::vector<float> coinSounds;
  for (int f = 0; f < 5 * 60; ++f) {
    const size_t frameMark = game.Mark();
    game.engine.Frame();
    for (const auto& e : game.Events("sfx", frameMark))
      if (e.value("clip", "") == money->name()) coinSounds.push_back(Now(game));
    const int shown = std::stoi(ui.moneyTxt->text);
    if (shown < lastShown) monotonic = false;
    lastShown = shown;
    if (shown != 120 && firstMove < 0.0f) firstMove = Now(game);
    if (shown == 170 && reached < 0.0f) reached = Now(game);
    if (shown != 170 && data.money != 120) recordEarly = true;
  }
  ASSERT_GT(firstMove, 0.0f);
  // A coin scatters for 0.5 s and flies at least 0.5 s before the first lands.
  EXPECT_GE(firstMove - start, 1.0f - 1e-3f);
  EXPECT_NEAR(reached - firstMove, 1.0f, 3 * kFrame) << "the count-up lasts one second";
  EXPECT_TRUE(monotonic);
  EXPECT_FALSE(recordEarly) << "the record changes only when the count-up ends";
  // Coins landing within 0.1 s of the last coin sound stay silent.
  ASSERT_FALSE(coinSounds.empty());
  EXPECT_LE(coinSounds.size(), 10u);
  EXPECT_GE(coinSounds.size(), 2u) << "coins landing further apart each sound";
  EXPECT_NEAR(coinSounds.front(), firstMove, 1.5f / 60.0f) << "the first coin to land sounds";
  for (size_t i = 1; i < coinSounds.size(); ++i) EXPECT_GT(coinSounds[i] - coinSounds[i - 1], 0.1f) << i;
  EXPECT_EQ(ui.moneyTxt->text, "170");
  EXPECT_EQ(data.money, 170);
}

// The completion wrapper of a step alternates collapse adverts and interstitials.
TEST(PlayCycle, BetweenStepAdvertsAlternateWithCollapseCount) {
  ShippedGame game;
  ASSERT_TRUE(game.installed);
  AdsController& ads = *AdsController::Instance;
  GameObject& host = game.engine.CreateObject("StepHost");
  host.SetActive(false);  // the level's own sequence does not run; it only hosts the step
  BaseLevel& level = host.AddComponent<Level1>();
  BaseStep step;
  step.resetCameraState = false;
  int done = 0;
  step.SetStepData(level, [&] { ++done; });
  ASSERT_TRUE(game.RunUntil([&] { return ads.CanShowCollapse(); }, 60.0)) << "a native advert loads";

  ads.CollapseCount = 1;
  int inter = ads.showInterstitialCount;
  step.onComplete();
  EXPECT_EQ(done, 1) << "without the camera reset the level goes on in the same frame";
  EXPECT_EQ(ads.CollapseCount, 2);
  EXPECT_TRUE(ads.isCollapseAdShowing);
  EXPECT_EQ(ads.showInterstitialCount, inter);

  game.Run(1.0);
  size_t mark = game.Mark();
  step.onComplete();
  EXPECT_EQ(done, 2);
  EXPECT_EQ(ads.CollapseCount, 0);
  bool refused = false;
  for (const auto& e : game.Events("ad", mark))
    if (e.value("format", "") == "inter" && e.value("why", "") == "refused") refused = true;
  EXPECT_TRUE(ads.showInterstitialCount == inter + 1 || refused) << "an interstitial was asked for";
}

// With the camera reset (the default), completion brings the camera back to (0, 0, -10) at the
// start-up size over zoomTime and only then runs the level's callback; a zoom shorter than a
// frame ends in its first frame at exactly the target size.
TEST(PlayCycle, CompletionZoomsTheCameraBackBeforeTheLevelGoesOn) {
  for (float zoomTime : {1.0f, 0.001f}) {
    SCOPED_TRACE(zoomTime);
    ShippedGame game;
    ASSERT_TRUE(game.StartLevel1());
    Camera& cam = *Camera::main(game.engine);
    const float camsize = DataController::Instance->camsize;
    ASSERT_GT(camsize, 0.0f);
    BaseStep step;
    step.zoomTime = zoomTime;
    int done = 0;
    float doneAt = -1.0f;
    step.SetStepData(*game.level1(), [&] {
      ++done;
      doneAt = Now(game);
    });
    game.Run(0.1);  // let the level's own camera moves settle
    cam.transform().set_position({3, 2, -10});
    cam.orthographicSize = camsize * 0.5f;
    const float start = Now(game);
    step.onComplete();
    if (zoomTime >= 1.0f) {
      EXPECT_EQ(done, 0) << "the level waits for the zoom";
    }
    game.RunUntil([&] { return done > 0; }, 3.0);
    ASSERT_EQ(done, 1);
    if (zoomTime >= 1.0f) {
      EXPECT_NEAR(doneAt - start, zoomTime, 2.0f / 60.0f);
    } else {
      EXPECT_LE(doneAt - start, 1.0f / 60.0f + 1e-4f) << "ends in its first frame";
    }
    EXPECT_FLOAT_EQ(cam.orthographicSize, camsize);
    if (zoomTime >= 1.0f) {
      const Vec3 p = cam.transform().position();
      EXPECT_NEAR(p.x, 0.0f, 1e-3f);
      EXPECT_NEAR(p.y, 0.0f, 1e-3f);
      EXPECT_FLOAT_EQ(p.z, -10.0f);
    }
  }
}

TEST(PlayCycle, NoNativeFillFallsBackToTheInterstitial) {
  ShippedGameOptions o;
  o.ads = "native.fill=0";
  ShippedGame game(o);
  ASSERT_TRUE(game.installed);
  AdsController& ads = *AdsController::Instance;
  GameObject& host = game.engine.CreateObject("StepHost");
  host.SetActive(false);
  BaseLevel& level = host.AddComponent<Level1>();
  BaseStep step;
  step.resetCameraState = false;
  step.SetStepData(level, nullptr);
  game.Run(10.0);
  ASSERT_FALSE(ads.CanShowCollapse());
  const int inter = ads.showInterstitialCount;
  const size_t mark = game.Mark();
  step.onComplete();
  EXPECT_EQ(ads.CollapseCount, 0);
  EXPECT_FALSE(ads.isCollapseAdShowing);
  bool refused = false;
  for (const auto& e : game.Events("ad", mark))
    if (e.value("format", "") == "inter" && e.value("why", "") == "refused") refused = true;
  EXPECT_TRUE(ads.showInterstitialCount == inter + 1 || refused);
}

// Winning level 2 offers the review once: not when "ShowRate" is already stored.
TEST(PlayCycle, ReviewOfferedOnceAfterLevelTwo) {
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "ShowRate stored" : "no ShowRate");
    ShippedGame game;
    ASSERT_TRUE(game.installed);
    UseNineLevels();
    Prefs& prefs = *game.engine.GetSystem<Prefs>();
    if (stored) prefs.SetInt("ShowRate", 1);
    DataController::Instance->playerData.currentLevel = 2;
    UIController& ui = game.ui();
    ui.mainPanel->Hide();
    ui.winPanel->Show();
    ASSERT_TRUE(game.RunUntil([&] { return ui.newItemPop->isShowing(); }, 10.0));
    game.Run(1.0);
    ui.newItemPop->OnSkip();
    const services::Review& review = *game.engine.GetSystem<services::Review>();
    game.RunUntil([&] { return review.dialog().has_value(); }, 5.0);
    EXPECT_EQ(review.dialog().has_value(), !stored);
    EXPECT_TRUE(game.winPanel().nextReady());
    EXPECT_EQ(prefs.GetInt("ShowRate", 0), 1);
  }
}

// Winning level 1: the first row shows item 0 in colour and 1 to 3 black, the popup names item 0,
// and after it closes the fill runs to the first stop.
TEST(PlayCycle, WinningLevelOneUnlocksTheFirstItem) {
  ShippedGame game;
  ASSERT_TRUE(game.installed);
  UseNineLevels();
  DataController::Instance->playerData.currentLevel = 1;
  UIController& ui = game.ui();
  WinPanel& win = game.winPanel();
  ui.mainPanel->Hide();
  win.Show();
  ASSERT_GE(win.unlockList.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    const Color col = win.unlockList[k]->color;
    EXPECT_EQ(col.r, k == 0 ? 1.0f : 0.0f) << k;
  }
  ASSERT_TRUE(game.RunUntil([&] { return ui.newItemPop->isShowing(); }, 10.0));
  const auto& tools = DataController::Instance->toolData.tools;
  ASSERT_FALSE(tools.empty());
  EXPECT_EQ(ui.newItemPop->itemName->text, tools[0].name);
  game.Run(1.0);
  ui.newItemPop->OnSkip();
  ASSERT_FALSE(win.fillAmount.empty());
  EXPECT_TRUE(game.RunUntil([&] { return win.nextReady(); }, 4.0)) << "next follows the closed popup";
  game.Run(0.5);
  EXPECT_NEAR(win.filler->fillAmount, win.fillAmount[0], 1e-4f);
  EXPECT_FALSE(game.engine.GetSystem<services::Review>()->dialog().has_value()) << "no review after level 1";
}

// Next on the win panel with no interstitial to show: the main panel of the next level comes at
// the transition's midpoint.
TEST(PlayCycle, NextWithoutAnInterstitialShowsTheMainPanelAtTheMidpoint) {
  ShippedGameOptions o;
  o.ads = "inter.fill=0";
  ShippedGame game(o);
  ASSERT_TRUE(game.installed);
  UseNineLevels();
  DataController::Instance->playerData.currentLevel = 1;
  UIController& ui = game.ui();
  WinPanel& win = game.winPanel();
  ui.mainPanel->Hide();
  win.Show();
  ASSERT_TRUE(game.RunUntil([&] { return ui.newItemPop->isShowing(); }, 10.0));
  game.Run(1.0);
  ui.newItemPop->OnSkip();
  ASSERT_TRUE(game.RunUntil([&] { return win.nextReady(); }, 4.0));
  game.Run(1.0);
  const float start = Now(game);
  win.OnPressNext();
  ASSERT_TRUE(game.RunUntil([&] { return ui.mainPanel->isShowing(); }, 3.0));
  EXPECT_NEAR(Now(game) - start, ui.transitionTime, 2.0f / 60.0f);
  EXPECT_FALSE(win.isShowing());
  EXPECT_EQ(DataController::Instance->playerData.currentLevel, 2);
  game.Run(static_cast<double>(ui.transitionTime) + 0.1);
  EXPECT_FALSE(ui.transition->gameObject().activeSelf());
}

// Counters at the edge of the int range stay at their maximum: the reward does not wrap the
// money and the next level after the last one possible is that level again.
TEST(PlayCycle, CountersAtTheirMaximumStayThere) {
  ShippedGameOptions o;
  o.ads = "inter.fill=0";
  ShippedGame game(o);
  ASSERT_TRUE(game.installed);
  UseNineLevels();
  constexpr int kMax = std::numeric_limits<int>::max();
  PlayerData& data = DataController::Instance->playerData;
  data.money = kMax - 10;
  data.currentLevel = kMax;
  UIController& ui = game.ui();
  WinPanel& win = game.winPanel();
  ui.mainPanel->Hide();
  win.Show();
  ASSERT_TRUE(game.RunUntil([&] { return win.nextReady(); }, 10.0));
  game.Run(1.0);
  EXPECT_EQ(data.money, kMax);
  EXPECT_EQ(ui.moneyTxt->text, std::to_string(kMax));
  win.OnPressNext();
  ASSERT_TRUE(game.RunUntil([&] { return ui.mainPanel->isShowing(); }, 3.0));
  EXPECT_EQ(data.currentLevel, kMax);
}

// Frames from the level object's creation until the car stands still at the top of the lift
// (the same every run: virtual clock, same seed).
int FramesUntilLiftEnds() {
  ShippedGame game;
  if (!game.WaitForStart()) return -1;
  game.mainPanel().startBtn->onClick.Invoke();
  if (!game.RunUntil([&] { return game.level1() != nullptr; }, 5.0)) return -1;
  Level1& level = *game.level1();
  Transform& car = level.car->transform();
  const float y0 = car.position().y;
  int frames = 0;
  float last = y0;
  for (; frames < 600; ++frames) {
    game.engine.Frame();
    const float y = car.position().y;
    if (y > y0 + 0.9f * level.levitateDistance && y == last) return frames;
    last = y;
  }
  return -1;
}

// A level picked from the level-selection popup while Level 1 runs: whatever link of the level's
// chain was pending when the level went (the lift's tween, the delayed call after it, the tool
// coming in), none runs afterwards; the level goes at the transition's midpoint.
TEST(PlayCycle, PickingALevelMidLevelLeavesNothingOfItRunning) {
  const int liftEnd = FramesUntilLiftEnds();
  ASSERT_GT(liftEnd, 0);
  struct Case {
    const char* name;
    int pickAt;  // frames after the level object appears; -1: once the water choice shows
    bool pickWater;
  };
  // The transition covers the screen 1 s (60 frames, as authored) after the pick; the choice
  // comes 0.5 s after the lift.
  const Case cases[] = {
      {"during the lift", 10, false},
      {"between the lift and the choice", liftEnd - 60 + 12, false},
      {"water choice on screen", -1, false},
      {"tool coming in", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShippedGame game;
    ASSERT_TRUE(game.installed);
    ASSERT_NEAR(game.ui().transitionTime, 1.0f, 1e-6f);
    ASSERT_TRUE(game.WaitForStart());
    game.mainPanel().startBtn->onClick.Invoke();
    ASSERT_TRUE(game.RunUntil([&] { return game.level1() != nullptr; }, 5.0));
    if (c.pickAt >= 0) {
      for (int f = 0; f < c.pickAt; ++f) game.engine.Frame();
    } else {
      ASSERT_TRUE(game.WaitForOptions(30.0));
      if (c.pickWater) game.panel().options[0]->onClick.Invoke();
    }
    UIController& ui = game.ui();
    ui.selectLevelPop->Show();
    EXPECT_TRUE(GameController::Instance->isPaused);
    ui.selectLevelPop->BtnLevelClick(0);
    ASSERT_TRUE(game.RunUntil([&] { return game.level1() == nullptr; }, 5.0));
    const bool optionsAtDestroy = game.panel().OptionsShown();
    if (c.pickAt > 0) {
      EXPECT_FALSE(optionsAtDestroy) << "the level went before its water choice";
    }
    const size_t mark = game.Mark();
    const size_t logMark = game.logs.size();
    game.Run(15.0);
    for (const char* ev : {"step", "option", "progress"})
      EXPECT_TRUE(game.Events(ev, mark).empty()) << "a '" << ev << "' event of the destroyed level";
    for (size_t i = logMark; i < game.logs.size(); ++i)
      EXPECT_EQ(game.logs[i].find("rror"), std::string::npos) << game.logs[i];
    EXPECT_EQ(game.panel().OptionsShown(), optionsAtDestroy) << "no option row offered by the gone level";
    EXPECT_FALSE(game.panel().isShowing());
    EXPECT_FALSE(GameController::Instance->isPaused);
    EXPECT_TRUE(game.mainPanel().isShowing());
    EXPECT_FALSE(GameController::Instance->lvl);
  }
}

// A level picked while the win panel is up (the level won, next not pressed): at the
// transition's midpoint the win panel and its new-item popup are gone with every pending link of
// their sequence, so no star, popup or next button comes back over the main panel, and the level
// number stays (only next raises it).
TEST(PlayCycle, PickingALevelWhileTheWinPanelIsUpClosesItAndItsPopups) {
  struct Case {
    const char* name;
    int stage;  // 0: the stars dropping in; 1: the new-item popup up; 2: next up
  };
  for (const Case c : {Case{"stars dropping in", 0}, Case{"new-item popup", 1}, Case{"next up", 2}}) {
    SCOPED_TRACE(c.name);
    ShippedGameOptions o;
    o.ads = "inter.fill=0";
    ShippedGame game(o);
    ASSERT_TRUE(game.installed);
    UseNineLevels();
    DataController::Instance->playerData.currentLevel = 2;
    UIController& ui = game.ui();
    WinPanel& win = game.winPanel();
    ui.mainPanel->Hide();
    win.Show();
    if (c.stage == 0) game.Run(0.5);
    if (c.stage >= 1) {
      ASSERT_TRUE(game.RunUntil([&] { return ui.newItemPop->isShowing(); }, 10.0));
    }
    if (c.stage == 1) game.Run(1.0);
    if (c.stage == 2) {
      game.Run(1.0);
      ui.newItemPop->OnSkip();
      ASSERT_TRUE(game.RunUntil([&] { return win.nextReady(); }, 4.0));
      game.Run(1.2);
    }
    ui.selectLevelPop->Show();
    ui.selectLevelPop->BtnLevelClick(4);
    ASSERT_TRUE(game.RunUntil([&] { return ui.mainPanel->isShowing(); }, 3.0));
    EXPECT_FALSE(win.isShowing());
    EXPECT_FALSE(ui.newItemPop->isShowing());
    const size_t mark = game.Mark();
    game.Run(12.0);
    for (const auto& e : game.Events("panel", mark))
      EXPECT_EQ(e.value("action", ""), "hide") << "nothing of the closed win panel shows again: " << e.dump();
    EXPECT_FALSE(win.isShowing());
    EXPECT_FALSE(ui.newItemPop->isShowing());
    EXPECT_TRUE(ui.mainPanel->isShowing());
    EXPECT_FALSE(win.nextReady());
    EXPECT_NEAR(RectOf(*win.nextBtn).anchoredPosition().y, -100.0f, 1e-3f)
        << "next is back at its hidden rest";
    win.OnPressNext();
    game.Run(3.0);
    EXPECT_EQ(DataController::Instance->playerData.currentLevel, 2)
        << "a pick does not raise the level number";
    // The next win shows the panel from its start: no next button before the sequence offers it.
    ui.mainPanel->Hide();
    win.Show();
    game.Run(1.0);
    EXPECT_FALSE(win.nextReady());
    EXPECT_NEAR(RectOf(*win.nextBtn).anchoredPosition().y, -100.0f, 1e-3f);
  }
}

std::string Current(const MainPanel& p) {
  const TrackEntry* e = p.carBody->AnimationState().GetCurrent(0);
  return e != nullptr && e->animation() != nullptr ? e->animation()->name : "";
}

TEST(MainPanelShow, DriveInAnimationsByLevel) {
  struct Case {
    int level;
    const char* drive;
    const char* stop;
  };
  for (const Case& c : {Case{1, "move_mud", "stop_mud"}, Case{2, "in", "b1"}, Case{5, "in", "b1"}}) {
    SCOPED_TRACE(c.level);
    ShippedGame game;
    ASSERT_TRUE(game.installed);
    UseNineLevels();
    DataController::Instance->playerData.currentLevel = c.level;
    MainPanel& panel = game.mainPanel();
    panel.Show();
    EXPECT_EQ(DataController::Instance->playerData.actualLevel, c.level);
    EXPECT_EQ(Current(panel), c.drive);
    game.Run(1.0);
    EXPECT_EQ(Current(panel), c.drive);
    game.Run(1.2);
    EXPECT_EQ(Current(panel), c.stop);
  }
}

// Where the vehicle rests: level 8 on a 9:16 screen at anchored Y 0, on a taller screen and for
// every other level at 128.
TEST(MainPanelShow, VehicleRestHeightByLevelAndScreen) {
  struct Case {
    int level, height;
    float y;
  };
  for (const Case& c : {Case{8, 1920, 0.0f}, Case{8, 2400, 128.0f}, Case{2, 1920, 128.0f}}) {
    SCOPED_TRACE(std::to_string(c.level) + " on 1080x" + std::to_string(c.height));
    ShippedGameOptions o;
    o.height = c.height;
    ShippedGame game(o);
    ASSERT_TRUE(game.installed);
    UseNineLevels();
    DataController::Instance->playerData.currentLevel = c.level;
    MainPanel& panel = game.mainPanel();
    panel.Show();
    game.Run(2.5);
    EXPECT_FLOAT_EQ(panel.car->anchoredPosition().y, c.y);
    EXPECT_FLOAT_EQ(panel.car->anchoredPosition().x, 0.0f);
  }
}

TEST(MainPanelShow, ShowingAgainWhileThePulseRunsRestartsFromScaleZero) {
  ShippedGame game;
  ASSERT_TRUE(game.installed);
  MainPanel& panel = game.mainPanel();
  ASSERT_TRUE(game.WaitForStart());
  Transform& btn = panel.startBtn->transform();
  // Into the pulse (1.0 -> 1.1 and back).
  ASSERT_TRUE(game.RunUntil([&] { return btn.localScale().x > 1.05f; }, 5.0));
  panel.Show();
  EXPECT_FLOAT_EQ(btn.localScale().x, 0.0f);
  game.Run(1.5);
  EXPECT_FLOAT_EQ(btn.localScale().x, 0.0f) << "the old pulse no longer drives the button";
  EXPECT_FALSE(panel.startReady());
  EXPECT_TRUE(game.WaitForStart());
}

}  // namespace
}  // namespace ls::game
