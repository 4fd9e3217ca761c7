// Level4: the fourth level. The vehicle is washed, sponged and brushed on the lift and driven
// out; the next scene is inside the vehicle for trash collection, foam and a wide rinse; back
// outside it is lifted again for foam and rinse, lowered, driven out and back in onto the ground,
// and the player picks new tyres.
#pragma once

#include <string>
#include <vector>

#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/Filler.hpp"
#include "game/Gameplay/Steps/TrashCollect.hpp"
#include "game/Gameplay/Steps/Wash.hpp"

namespace ls::game {

class Level4 : public ComponentT<Level4, BaseLevel> {
 public:
  Wash wash1;
  Filler sponge;
  Filler brush1;
  Filler brush2;
  Wash foam;
  Wash wash2;
  std::vector<std::string> tireNames;
  AudioClipPtr tyrePlace;
  TrashCollect trashCollect;
  Wash foam2;
  Wash wash3;

  void Start() override;
  void Update() override;
  // Lift up and the first stage.
  void First();
  // 1 s later, the inside stage.
  void Additional();
  // The inside rinse, with the wide spray.
  void Wash3();
  // 1 s later, the second outside stage.
  void Step2();
  // The outside rinse.
  void Wash2();

 private:
  void OnWash1Done();
  void OnBrush2Done();
  void OnTrashDone();
  void OnWash3Done();
  void OnWash2Done();
  void TyreChoice();
  void PlayInCarFinish(const std::string& animation);
};

}  // namespace ls::game
