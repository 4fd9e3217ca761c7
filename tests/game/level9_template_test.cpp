// Level 9's template (assets/levels/Level9.json) loads with the game's types, and everything its
// script reaches for is there: the car's looks, the ramp and hide points, every step's tool, area,
// effect and finished look (an animation of the skeleton it is played on), the trash and leaf
// holders whose items' first children are the pieces the trash and blower steps move, the name
// arrays (one per tyre option) and the icon lists.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/asset_loader.hpp"
#include "engine/skeletal/skeleton_json.hpp"
#include "game/Gameplay/Levels/Level9.hpp"
#include "template_support.hpp"

namespace ls::game {
namespace {

using testing::ShippedGame;

std::set<std::string> AnimationsOf(AssetLoader& loader, const Handle<SkeletonAnimation>& look) {
  std::set<std::string> out;
  if (!look) return out;
  std::string error;
  auto data = LoadSkeletonData(loader.Resolve(look->skeletonDataAsset).string(), error);
  EXPECT_NE(data, nullptr) << look->skeletonDataAsset << ": " << error;
  if (data != nullptr)
    for (const auto& a : data->animations) out.insert(a.name);
  return out;
}

void ExpectFiller(const Filler& f, const std::string& name, const std::set<std::string>& looks) {
  EXPECT_TRUE(f.fillArea) << name << ": fillArea";
  EXPECT_TRUE(f.filler) << name << ": the tool";
  EXPECT_TRUE(f.bound1 && f.bound2) << name << ": the tool's corners";
  EXPECT_TRUE(f.iconTool) << name << ": iconTool";
  EXPECT_TRUE(f.linePreset) << name << ": its trail";
  ASSERT_FALSE(f.fillVFX.empty()) << name << ": level 9's fillers all need their first effect";
  EXPECT_TRUE(f.fillVFX[0]) << name;
  // The tyre pick (0..2) is the chosen option by the time of the heat gun.
  EXPECT_EQ(f.optionSprites.size(), 3u) << name;
  EXPECT_TRUE(f.soundUse) << name;
  EXPECT_EQ(looks.count(f.finishAnim), 1u) << name << ": no animation '" << f.finishAnim << "'";
}

void ExpectWash(const Wash& w, const std::string& name, const std::set<std::string>& looks) {
  EXPECT_TRUE(w.pipe) << name << ": the tool";
  EXPECT_FALSE(w.washVFX.empty()) << name;
  EXPECT_TRUE(w.soundvfx) << name;
  EXPECT_EQ(looks.count(w.finishAnim), 1u) << name << ": no animation '" << w.finishAnim << "'";
}

TEST(LevelNineTemplate, LoadsWithEverythingTheScriptNeeds) {
  ShippedGame game;
  GameObject* tmpl = nullptr;
  Level9* lv = nullptr;
  ASSERT_NO_FATAL_FAILURE(testing::LoadLevelTemplate(game, "levels/Level9.json", tmpl, lv));
  auto* loader = game.engine.GetSystem<AssetLoader>();

  EXPECT_TRUE(lv->car);
  ASSERT_TRUE(lv->currentPhase && lv->finishPhase && lv->currentPhaseInCar && lv->finishPhaseInCar);
  EXPECT_TRUE(lv->ramp && lv->shiny && lv->drop_foam);
  EXPECT_TRUE(lv->upHidePos && lv->downHidePos && lv->leftHidePos && lv->rightHidePos);
  const auto truck = AnimationsOf(*loader, lv->currentPhase);
  const auto cabin = AnimationsOf(*loader, lv->currentPhaseInCar);
  EXPECT_EQ(AnimationsOf(*loader, lv->finishPhase), truck);
  EXPECT_EQ(AnimationsOf(*loader, lv->finishPhaseInCar), cabin);
  for (const char* fixed : {"b2_move", "b4", "idle_dirty"}) EXPECT_EQ(truck.count(fixed), 1u) << fixed;

  ASSERT_EQ(lv->stepIcons.size(), 4u);
  for (const SpriteList& l : lv->stepIcons) EXPECT_EQ(l.sprites.size(), 3u);
  ASSERT_EQ(lv->optionIcons.size(), 2u);
  for (const SpriteList& l : lv->optionIcons) EXPECT_EQ(l.sprites.size(), 3u);

  // Outside, then on the ground, inside, outside again.
  ExpectWash(lv->wash1, "wash1", truck);
  ExpectFiller(lv->vacuum, "vacuum", truck);
  EXPECT_FALSE(lv->vacuum.isNotTrueView) << "the vacuum works on the truck outside";
  ExpectWash(lv->foam1, "foam1", cabin);
  EXPECT_TRUE(lv->foam1.isNotTrueView);
  for (const auto& [f, name] : {std::pair<const Filler*, const char*>{&lv->wipe, "wipe"},
                                {&lv->paint, "paint"},
                                {&lv->grinding, "grinding"}}) {
    ExpectFiller(*f, name, cabin);
    EXPECT_TRUE(f->isNotTrueView) << name << " works inside";
  }
  ExpectWash(lv->foam2, "foam2", truck);
  ExpectWash(lv->wash2, "wash2", truck);
  ExpectFiller(lv->heat, "heat", truck);
  // The grinder and the heat gun sound like themselves, not like the sander and the leaf blower.
  ASSERT_TRUE(lv->grinding.soundUse && lv->heat.soundUse);
  EXPECT_EQ(lv->grinding.soundUse->name(), "grinder");
  EXPECT_EQ(lv->heat.soundUse->name(), "heat_gun");
  EXPECT_TRUE(lv->tyrePlace);

  // One name per tyre option, each an animation of the truck.
  const size_t tyres = lv->optionIcons[1].sprites.size();
  for (const auto* names : {&lv->tireAnimStr, &lv->foamAnimStr, &lv->washAnimStr, &lv->cleanAnimStr}) {
    ASSERT_EQ(names->size(), tyres);
    for (const std::string& n : *names) EXPECT_EQ(truck.count(n), 1u) << "no animation '" << n << "'";
  }

  // The holders wait hidden; each item's first child is the piece its step moves.
  ASSERT_TRUE(lv->trashHolder && lv->leafHolder);
  EXPECT_FALSE(lv->trashHolder->activeSelf());
  EXPECT_FALSE(lv->leafHolder->activeSelf());
  const TrashCollect& trash = lv->trashCollect;
  EXPECT_TRUE(trash.trashCan && trash.trashBin1 && trash.trashBin2 && trash.smoke);
  ASSERT_EQ(lv->arrTrash.size(), trash.trash.size());
  ASSERT_FALSE(trash.trash.empty());
  for (size_t i = 0; i < trash.trash.size(); ++i) {
    ASSERT_TRUE(lv->arrTrash[i] && trash.trash[i]) << "trash " << i;
    ASSERT_GT(lv->arrTrash[i]->transform().childCount(), 0) << "trash " << i;
    EXPECT_EQ(&lv->arrTrash[i]->transform().GetChild(0)->gameObject(), &trash.trash[i]->gameObject())
        << "trash " << i;
    EXPECT_EQ(lv->arrTrash[i]->transform().parent(), &lv->trashHolder->transform()) << "trash " << i;
  }
  const AirBlow& blow = lv->airBlow;
  EXPECT_TRUE(blow.blower && blow.bound1 && blow.bound2 && blow.vfx && blow.handTUT);
  ASSERT_EQ(lv->arrLeaf.size(), blow.trash.size());
  ASSERT_FALSE(blow.trash.empty());
  for (size_t i = 0; i < blow.trash.size(); ++i) {
    ASSERT_TRUE(lv->arrLeaf[i] && blow.trash[i]) << "leaf " << i;
    ASSERT_GT(lv->arrLeaf[i]->transform().childCount(), 0) << "leaf " << i;
    EXPECT_EQ(&lv->arrLeaf[i]->transform().GetChild(0)->gameObject(), &blow.trash[i]->gameObject())
        << "leaf " << i;
    EXPECT_EQ(lv->arrLeaf[i]->transform().parent(), &lv->leafHolder->transform()) << "leaf " << i;
  }
}

}  // namespace
}  // namespace ls::game
