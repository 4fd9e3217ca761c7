// Level1: the first level. The vehicle rides the lift up, is washed with a water the player picks,
// foamed, rinsed (with the same water when it was a paid one, else after a second choice), lowered,
// and driven out; then the win panel opens.
#pragma once

#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/Wash.hpp"

namespace ls::game {

class Level1 : public ComponentT<Level1, BaseLevel> {
 public:
  Wash wash;
  Wash foam;
  Wash wash2;

  void Start() override;
  void Update() override;
  void Wash2();

 private:
  void OnLiftUp();
  void OnWaterPicked();
  void OnWashDone();
  void OnFoamDone();
  void OnRinseDone();
};

}  // namespace ls::game
