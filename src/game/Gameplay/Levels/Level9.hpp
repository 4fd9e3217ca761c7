// Level9: the ninth and last hand-made level. The vehicle is washed on the lift and driven off;
// on the ground the player collects trash, blows away leaves and vacuums; inside the vehicle
// foams, wipes, paints and grinds; outside again picks tyres, whose pick also decides the
// finished look of the last three steps; lifted once more for foam, rinse and heat drying, and
// lowered for the win panel. The level ends in place.
#pragma once

#include <string>
#include <vector>

#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/AirBlow.hpp"
#include "game/Gameplay/Steps/Filler.hpp"
#include "game/Gameplay/Steps/TrashCollect.hpp"
#include "game/Gameplay/Steps/Wash.hpp"

namespace ls::game {

class Level9 : public ComponentT<Level9, BaseLevel> {
 public:
  Wash wash1;
  // Qualified: the stage operations below share the step types' names.
  game::TrashCollect trashCollect;
  game::AirBlow airBlow;
  Handle<GameObject> trashHolder, leafHolder;
  std::vector<Handle<GameObject>> arrTrash, arrLeaf;
  Filler vacuum;
  Wash foam1;
  Filler wipe;
  Filler paint;
  Filler grinding;
  AudioClipPtr tyrePlace;
  std::vector<std::string> tireAnimStr;
  std::vector<std::string> foamAnimStr, washAnimStr, cleanAnimStr;
  Wash foam2;
  Wash wash2;
  Filler heat;

  void Start() override;
  void Update() override;
  void Step1();
  void Wash1();
  void TrashCollect();
  void AirBlow();
  void Step2();
  void Vacuum();
  void Foam1();
  void Wipe();
  void Step3();
  void Paint();
  void Grinding();
  void ChangeTire();
  void Step4();
  void Foam2();
  void Wash2();
  void Heat();
  // Shows or hides the first child of every object of `objects`.
  static void SetFirstChildren(const std::vector<Handle<GameObject>>& objects, bool shown);

 private:
  void OnWash1Done();
  void OnGrindingDone();
  void OnTyreConfirmed();
};

}  // namespace ls::game
