// Helpers of the level template tests (level7_template_test.cpp, level8_template_test.cpp,
// level9_template_test.cpp): loading a level's template with the shipped game's asset loader and
// asking whether a skeleton a step plays on has an animation. LoadLevelTemplate fails the test
// with a fatal failure (wrap the call in ASSERT_NO_FATAL_FAILURE) when the loader, the template or
// its level component is missing, naming the loader's error for a template that does not load.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/game_object.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "shipped_game.hpp"

namespace ls::game::testing {

// Whether the skeleton `s` plays has an animation called `name`.
bool Has(SkeletonAnimation& s, const std::string& name);

// Loads `file` (e.g. "levels/Level7.json") as a template; root is its root object and level the
// root's L component.
template <class L>
void LoadLevelTemplate(ShippedGame& game, const std::string& file, GameObject*& root, L*& level) {
  AssetLoader* loader = game.engine.GetSystem<AssetLoader>();
  ASSERT_NE(loader, nullptr);
  root = loader->LoadTemplate(file);
  ASSERT_NE(root, nullptr) << loader->lastError();
  level = root->GetComponent<L>();
  ASSERT_NE(level, nullptr);
}

}  // namespace ls::game::testing
