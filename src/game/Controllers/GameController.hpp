// GameController: knows the level templates, creates the one live level object, chooses levels at
// random once the authored ones are used up, and carries the two popup flags.
//   authored phase: currentLevel <= levels.size()  -> levels[currentLevel - 1]
//   endless phase:  currentLevel >  levels.size()  -> levels[choseLevelRandom]
// In the endless phase actualLevel == choseLevelRandom + 1, so the vehicle on the main panel
// matches the level that will be created. Nothing here is persisted.
#pragma once

#include <vector>

#include "game/Controllers/Singleton.hpp"

namespace ls::game {

class GameController : public Singleton<GameController> {
 public:
  std::vector<Handle<GameObject>> levels;
  Handle<GameObject> lvl;
  int choseLevelRandom = 0;
  bool isPaused = false;
  bool isChoseLevel = false;

  bool WantsUpdate() const override { return false; }

  // Creates the level object for the current record (under the start button's transition).
  void LoadLevel();
  // A uniformly random index into `levels` other than `excludeIndex` (out of range: any).
  int GetRandomLevelIndexExcluding(int excludeIndex);
  // The level choice made each time the main panel shows; `vehicleSkinCount` bounds actualLevel.
  void ChooseLevel(int vehicleSkinCount);
  bool IsEndlessPhase() const;
  // Destroys the live level object (win panel's next, a pick in the level-selection popup).
  void DestroyLevel(const char* why);
};

}  // namespace ls::game
