// Level 8's template, loaded with the game's own types on the shipped game: every reference the
// script follows is set, each fitting loop has one name per option icon and every name it plays
// exists in the skeleton it plays on, and the fillers' areas give them a grid to cover.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_loader.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "game/Gameplay/Levels/Level8.hpp"
#include "template_support.hpp"

namespace ls::game {
namespace {

using testing::Has;

TEST(Level8Template, LoadsWithEveryReferenceTheScriptFollows) {
  testing::ShippedGame game;
  ASSERT_TRUE(game.installed);
  GameObject* root = nullptr;
  Level8* level = nullptr;
  ASSERT_NO_FATAL_FAILURE(testing::LoadLevelTemplate(game, "levels/Level8.json", root, level));

  ASSERT_TRUE(level->car && level->currentPhase && level->finishPhase && level->ramp && level->shiny);
  ASSERT_TRUE(level->upHidePos && level->downHidePos && level->leftHidePos && level->rightHidePos);
  // The drive, idle and settle names the script itself plays on the vehicle.
  for (const char* name : {"b2_move", "b2", "b5", "b4"}) EXPECT_TRUE(Has(*level->currentPhase, name)) << name;

  // The steps: tools, hints, trails and the finish looks on the vehicle.
  for (Wash* w : {&level->wash, &level->foam}) {
    EXPECT_TRUE(w->pipe && w->handTUT && w->linePreset && !w->washVFX.empty());
    EXPECT_TRUE(Has(*level->currentPhase, w->finishAnim)) << w->finishAnim;
  }
  EXPECT_EQ(level->wash.washVFX.size(), 3u) << "one jet per water";
  for (Filler* f : {&level->grinding, &level->paint, &level->wipe}) {
    EXPECT_TRUE(f->filler && f->handTUT && f->linePreset && f->fillArea && f->iconTool);
    EXPECT_TRUE(Has(*level->currentPhase, f->finishAnim)) << f->finishAnim;
  }

  // Option icons: the waters, then one list of three per fitting loop; step icons for five stages.
  // (The loader itself refuses a template naming a missing picture; the headless game leaves
  // the sprites unloaded, so only the counts are checked here.)
  ASSERT_EQ(level->optionIcons.size(), 10u);
  for (const SpriteList& list : level->optionIcons) EXPECT_EQ(list.sprites.size(), 3u);
  ASSERT_EQ(level->stepIcons.size(), 5u);
  const size_t stepCounts[] = {3, 3, 2, 3, 3};
  for (size_t k = 0; k < 5; ++k)
    EXPECT_EQ(level->stepIcons[k].sprites.size(), stepCounts[k]) << "step list " << k;

  // Each loop: its target, its names (one per option) and its end names, all in the target's
  // skeleton; the props hidden until their first pick.
  struct Loop {
    const char* what;
    SkeletonAnimation* target;
    const std::vector<std::string>* names;
    const std::vector<std::string>* endNames;
  };
  const Loop loops[] = {
      {"light", level->currentPhase.Get(), &level->lightNames, &level->endLightNames},
      {"barrier", level->barrierAnim.Get(), &level->barrierNames, nullptr},
      {"signal", level->signalAnim.Get(), &level->signalNames, &level->endSignalNames},
      {"stretcher", level->stretcherAnim.Get(), &level->stretcherNames, nullptr},
      {"extinguisher", level->extinguisherAnim.Get(), &level->extinguisherNames, nullptr},
      {"kit", level->kitAnim.Get(), &level->kitNames, nullptr},
      {"paint", level->paintAnim.Get(), &level->paintNames, nullptr},
      {"siren", level->sirenAnim.Get(), &level->sirenNames, &level->endSirenNames},
      {"tire", level->tireAnim.Get(), &level->tireNames, nullptr},
  };
  for (const Loop& l : loops) {
    SCOPED_TRACE(l.what);
    ASSERT_NE(l.target, nullptr);
    if (l.target != level->currentPhase.Get()) {
      EXPECT_FALSE(l.target->gameObject().activeSelf());
    }
    ASSERT_EQ(l.names->size(), 3u);
    for (const std::string& n : *l.names) EXPECT_TRUE(Has(*l.target, n)) << n;
    if (l.endNames == nullptr) continue;
    ASSERT_EQ(l.endNames->size(), 3u);
    for (const std::string& n : *l.endNames) EXPECT_TRUE(Has(*l.target, n)) << n;
  }
  EXPECT_TRUE(level->lightPlace && level->boxplaceSFX && level->sirenSFX && level->typeplaceSFX);
  ASSERT_TRUE(level->grinding.soundUse);
  EXPECT_EQ(level->grinding.soundUse->name(), "grinder");
  // Every pick has a sound of its own: no two picks share a clip, and none borrows the door's or
  // the window's.
  std::set<std::string> names;
  for (const AudioClipPtr& c :
       {level->lightPlace, level->barrierSFX, level->signalSFX, level->stretcherSFX, level->extinguisherSFX,
        level->kitSFX, level->paintSFX, level->sirenSFX, level->typeplaceSFX}) {
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->name(), "door_close");
    EXPECT_NE(c->name(), "window_change");
    EXPECT_TRUE(names.insert(c->name()).second) << c->name() << " plays for two picks";
  }
}

}  // namespace
}  // namespace ls::game
