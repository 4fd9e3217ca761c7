// Level 7's template, loaded with the game's own types on the shipped game: every reference the
// script and its steps follow is set, every animation they play exists in the skeleton it plays on,
// the paint step has one name, picture and effect per colour, the icon lists have the lengths the
// option rows ask for, every file it names exists, and on the raised lift a tap on the pump's
// handle reaches the pump's collider.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/asset_loader.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "game/Gameplay/Levels/Level7.hpp"
#include "template_support.hpp"

namespace ls::game {
namespace {

using testing::Has;

class Level7Template : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.installed);
    ASSERT_NO_FATAL_FAILURE(testing::LoadLevelTemplate(game, "levels/Level7.json", root, level));
    ASSERT_TRUE(level->car && level->currentPhase && level->finishPhase);
  }

  testing::ShippedGame game;
  GameObject* root = nullptr;
  Level7* level = nullptr;
};

TEST_F(Level7Template, EveryReferenceAndAnimationTheScriptFollows) {
  EXPECT_TRUE(level->ramp && level->shiny);
  EXPECT_TRUE(level->upHidePos && level->downHidePos && level->leftHidePos && level->rightHidePos);
  EXPECT_FALSE(level->finishPhase->gameObject().activeSelf()) << "the finished look waits behind";
  // The drive and the idle the script itself plays on the vehicle after the pump.
  for (const char* name : {"b5_move", "b5"}) EXPECT_TRUE(Has(*level->currentPhase, name)) << name;

  EXPECT_TRUE(level->wash.pipe && level->wash.handTUT && level->wash.linePreset);
  EXPECT_EQ(level->wash.washVFX.size(), 3u) << "one jet per water";
  EXPECT_TRUE(Has(*level->currentPhase, level->wash.finishAnim)) << level->wash.finishAnim;
  for (Filler* f : {&level->brush1, &level->brush2, &level->grinding, &level->wipe, &level->paint}) {
    EXPECT_TRUE(f->filler && f->handTUT && f->linePreset && f->fillArea && f->iconTool && f->bound1 &&
                f->bound2);
    EXPECT_FALSE(f->fillVFX.empty());
    EXPECT_FALSE(f->optionSprites.empty());
    EXPECT_TRUE(Has(*level->currentPhase, f->finishAnim)) << f->finishAnim;
    EXPECT_TRUE(f->soundUse);
  }
  ASSERT_TRUE(level->grinding.soundUse);
  EXPECT_EQ(level->grinding.soundUse->name(), "grinder") << "the grinder has its own sound, not the sander's";
  // The fillers do not all look the same once done: each brushing and each stage has its own look.
  std::vector<std::string> looks;
  for (Filler* f : {&level->brush1, &level->brush2, &level->grinding, &level->wipe})
    looks.push_back(f->finishAnim);
  std::sort(looks.begin(), looks.end());
  EXPECT_EQ(std::unique(looks.begin(), looks.end()), looks.end());

  // The paint: variant 0 the free colour, 1 to 3 the second stage's colours.
  const Filler& paint = level->paint;
  ASSERT_EQ(paint.arrAnim.size(), 4u);
  EXPECT_EQ(paint.optionSprites.size(), 4u);
  EXPECT_EQ(paint.fillVFX.size(), 4u);
  for (const std::string& n : paint.arrAnim) EXPECT_TRUE(Has(*level->finishPhase, n)) << n;
  for (const auto& fx : paint.fillVFX) EXPECT_TRUE(fx);

  // The pump: its strokes and its ends on the vehicle, its hint with the looping animation it
  // shows between the first and the second stroke.
  const AirPump& pump = level->pump;
  ASSERT_TRUE(pump.pumper && pump.pumpTUT);
  ASSERT_FALSE(pump.phases.empty());
  for (const std::string& n : pump.phases) EXPECT_TRUE(Has(*level->currentPhase, n)) << n;
  for (const std::string& n : {pump.startAnim, pump.endAnim, pump.finishAnim})
    EXPECT_TRUE(Has(*level->currentPhase, n)) << n;
  EXPECT_TRUE(Has(*pump.pumpTUT, "tire3"));
  EXPECT_FALSE(pump.pumpTUT->gameObject().activeSelf()) << "the hint shows when the pump is ready";
  EXPECT_TRUE(pump.soundvfx);

  // Icons: water ×3, the first paint stage ×2, the second ×3; step icon lists 0 and 1. The
  // headless game leaves sprites unloaded, so every picture and skeleton the file names is looked
  // for on disk instead.
  ASSERT_EQ(level->optionIcons.size(), 3u);
  const size_t sizes[] = {3, 2, 3};
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(level->optionIcons[i].sprites.size(), sizes[i]) << "option list " << i;
  ASSERT_EQ(level->stepIcons.size(), 2u);
  for (const SpriteList& list : level->stepIcons) EXPECT_EQ(list.sprites.size(), 3u);
  AssetLoader* loader = game.engine.GetSystem<AssetLoader>();
  nlohmann::json doc;
  std::string error;
  ASSERT_TRUE(loader->ReadJson("levels/Level7.json", doc, error)) << error;
  int files = 0;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_string()) {
      const std::string v = j.get<std::string>();
      if (v.ends_with(".svg") || v.ends_with(".json")) {
        ++files;
        EXPECT_TRUE(std::filesystem::exists(loader->Resolve(v))) << v;
      }
    }
    if (j.is_structured())
      for (const nlohmann::json& child : j) walk(child);
  };
  walk(doc);
  EXPECT_GT(files, 25) << "the icon lists, the tools and the looks name their files";
}

// A live copy of the level: once the lift is up, the pump's handle is on screen and a tap there
// reaches the pump's collider, not the car's body.
TEST_F(Level7Template, ThePumpHandleIsReachableOnTheRaisedLift) {
  Level7* copy = game.engine.Instantiate(*root).GetComponent<Level7>();
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->pump.pumper);
  const float y0 = copy->pump.pumper->transform().position().y;
  game.Run(3.0);  // 0.75 s before the lift moves, 1.5 s to raise it
  const Vec2 handle = copy->pump.pumper->transform().position().xy();
  EXPECT_NEAR(handle.y - y0, copy->levitateDistance, 0.01f) << "the handle rides the lift";
  const Vec2 screen = game.ToScreen(handle);
  EXPECT_GT(screen.x, 60.0f);
  EXPECT_LT(screen.x, 1080.0f - 60.0f);
  EXPECT_GT(screen.y, 200.0f);
  EXPECT_LT(screen.y, 1920.0f - 200.0f);
  Physics2D* physics = game.engine.GetSystem<Physics2D>();
  ASSERT_NE(physics, nullptr);
  const std::vector<Collider2D*> hits = physics->OverlapPointAll(handle);
  EXPECT_NE(std::find(hits.begin(), hits.end(), copy->pump.pumper.Get()), hits.end());
  EXPECT_EQ(std::find(hits.begin(), hits.end(), copy->car.Get()), hits.end());
}

}  // namespace
}  // namespace ls::game
