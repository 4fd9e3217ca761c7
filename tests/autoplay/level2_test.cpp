// Level 2 played end to end by the built-in player from a saved record at level 2: one water
// choice for the whole level whatever is picked (the last cleaning is a rub-over step that takes
// no water), the cabin's finished looks set one after another just before each inside step, and
// the three body steps of bar 3 following one another on one bar.
#include "game/Gameplay/Levels/Level2.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "play_headless.hpp"

namespace ls::autoplay {
namespace {

struct StepSeen {
  std::string kind;
  std::string cabinLook;  // what the in-car finish view plays as the step is set up
  int bar = -1;           // the gameplay panel's current bar then
  bool inside = false;    // the cabin view is up
};

struct Level2Run {
  testing::PlayResult result;
  std::vector<StepSeen> steps;
};

Level2Run PlayLevel2(app::Choices choices, uint64_t seed) {
  Level2Run run;
  testing::PlayOptions o;
  o.choices = choices;
  o.seed = seed;
  o.startLevel = 2;
  o.onTrace = [&run](const nlohmann::json& line, Engine&) {
    const std::string ev = line.value("ev", "");
    if (ev != "step" || line.value("action", "") != "set") return;
    const auto* gc = game::GameController::Instance.Get();
    auto* level = gc != nullptr && gc->lvl ? gc->lvl->GetComponent<game::Level2>() : nullptr;
    if (level == nullptr) return;
    StepSeen seen;
    seen.kind = line.value("step", "");
    if (level->finishPhaseInCar)
      if (const TrackEntry* e = level->finishPhaseInCar->AnimationState().GetCurrent(0))
        seen.cabinLook = e->animationName();
    seen.inside = level->currentPhaseInCar && level->currentPhaseInCar->gameObject().activeInHierarchy();
    seen.bar = game::UIController::Instance->gameplayPanel->currentStepProgress;
    run.steps.push_back(seen);
  };
  run.result = testing::PlayHeadless(o);
  return run;
}

TEST(AutoplayLevel2, OneWaterChoiceAndTheStagesInOrder) {
  for (const app::Choices choices : {app::Choices::Free, app::Choices::Paid}) {
    SCOPED_TRACE(app::ChoicesName(choices));
    const Level2Run run = PlayLevel2(choices, 11);
    ASSERT_TRUE(run.result.quit);
    EXPECT_EQ(run.result.exitCode, 0);
    ASSERT_EQ(run.result.levels.size(), 1u);
    EXPECT_TRUE(run.result.levels[0].won);
    EXPECT_EQ(run.result.levels[0].authoredLevel, 2);
    EXPECT_EQ(run.result.waterChoices, 1) << "water is asked for once";
    // wash1, foam, sponge, clean, weld, filler, scratch, spray, wash2.
    const std::vector<std::string> kinds = {"Wash",   "Wash",   "Filler", "Filler", "Weld",
                                            "Filler", "Filler", "Filler", "Filler"};
    ASSERT_EQ(run.steps.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      EXPECT_EQ(run.steps[i].kind, kinds[i]);
      EXPECT_EQ(run.steps[i].inside, i >= 1 && i <= 3) << "the cabin view is up only for the inside stage";
    }
    // The cabin's finished looks, each set just before its step starts.
    EXPECT_EQ(run.steps[1].cabinLook, "foam");
    EXPECT_EQ(run.steps[2].cabinLook, "sponge");
    EXPECT_EQ(run.steps[3].cabinLook, "clean");
    // Bar 1 holds the three inside steps; bar 3 the filler, scratch and spray, one after another.
    EXPECT_EQ(run.steps[1].bar, 0);
    EXPECT_EQ(run.steps[2].bar, 1);
    EXPECT_EQ(run.steps[3].bar, 2);
    EXPECT_EQ(run.steps[5].bar, 0);
    EXPECT_EQ(run.steps[6].bar, 1);
    EXPECT_EQ(run.steps[7].bar, 2);
    EXPECT_EQ(run.steps[8].bar, 0) << "the last cleaning has a bar of its own";
  }
}

}  // namespace
}  // namespace ls::autoplay
