/*
 * ChooseLevel settles which level comes next and LoadLevel builds it from its template, so in the
 * endless phase the choice must come first: LoadLevel only reads choseLevelRandom. Levels in the
 * player record count from 1 and indexes into `levels` from 0. `lvl` holds the live object until
 * DestroyLevel clears it.
 */
#include "game/Controllers/GameController.hpp"

#include <algorithm>

#include "game/Controllers/DataController.hpp"

namespace ls::game {

bool GameController::IsEndlessPhase() const {
  return DataController::Instance->playerData.currentLevel > static_cast<int>(levels.size());
}

void GameController::LoadLevel() {
  PlayerData& data = DataController::Instance->playerData;
  const int count = static_cast<int>(levels.size());
  int index;
  // With 10 templates, level 3 uses index 2, while level 11 uses the random pick.
  if (data.currentLevel > count) {
    index = choseLevelRandom;
  } else {
    index = data.currentLevel - 1;
    data.actualLevel = data.currentLevel;
  }
  // Also catches an empty list and a template handle that is not set; `lvl` is then left as it
  // was.
  if (index < 0 || index >= count || !levels[static_cast<size_t>(index)]) {
    engine().log().Error("GameController: no level template at index " + std::to_string(index));
    return;
  }
  const GameObject& tmpl = *levels[static_cast<size_t>(index)];
  GameObject& obj = engine().Instantiate(tmpl, tmpl.transform().position(), tmpl.transform().eulerAngles());
  lvl = Handle<GameObject>(obj);
  engine().trace().Event("level", {{"action", "created"}, {"number", data.currentLevel},
                                   {"authored", index + 1}, {"name", tmpl.name}});
}

void GameController::DestroyLevel(const char* why) {
  if (GameObject* o = lvl.Get()) {
    engine().trace().Event("level", {{"action", "destroyed"}, {"why", why}, {"name", o->name}});
    engine().Destroy(*o);
  }
  lvl.Reset();
}

int GameController::GetRandomLevelIndexExcluding(int excludeIndex) {
  std::vector<int> candidates;
  const int count = static_cast<int>(levels.size());
  for (int i = 0; i < count; ++i)
    if (i != excludeIndex) candidates.push_back(i);
  if (candidates.empty()) return 0;  // one level: nothing else to choose
  // Drawing once from a list without the excluded index gives the others equal chances and needs
  // no redraw.
  return candidates[static_cast<size_t>(engine().random().Range(0, static_cast<int>(candidates.size())))];
}

void GameController::ChooseLevel(int vehicleSkinCount) {
  PlayerData& data = DataController::Instance->playerData;
  if (!IsEndlessPhase()) {
    data.actualLevel = data.currentLevel;
    return;
  }
  if (isChoseLevel) return;  // the picked level stays
  // actualLevel counts from 1, so 4 excludes index 3, the level last shown.
  choseLevelRandom = GetRandomLevelIndexExcluding(data.actualLevel - 1);
  // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in order
  // even when the skin count is 0.
  data.actualLevel = std::clamp(choseLevelRandom + 1, 1, std::max(1, vehicleSkinCount));
}

}  // namespace ls::game
