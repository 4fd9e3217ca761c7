// Level6: the machines level. The vehicle's tyres are pumped on the ground; lifted, it goes
// through the automatic car wash (spray arms rinse it, foam it, rotating brushes scrub it, the
// arms rinse it again, dryer pipes blow it dry); it is lowered and driven out, and the view
// changes to the inside, where the player washes, brushes, foams, rinses and vacuums the cabin.
#pragma once

#include <vector>

#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/AirPump.hpp"
#include "game/Gameplay/Steps/BrushMachine.hpp"
#include "game/Gameplay/Steps/DryMachine.hpp"
#include "game/Gameplay/Steps/Filler.hpp"
#include "game/Gameplay/Steps/Wash.hpp"
#include "game/Gameplay/Steps/WashMachine.hpp"

namespace ls::game {

class Level6 : public ComponentT<Level6, BaseLevel> {
 public:
  std::vector<Handle<GameObject>> arrMustDeActive;
  AirPump pump;
  WashMachine wash;
  WashMachine foam;
  BrushMachine brush;
  WashMachine wash2;
  DryMachine dry;
  Wash wash3;
  Filler brush2;
  Wash foam2;
  Wash wash4;
  Filler vacuum;

  void Start() override;
  void Update() override;
  // Hides the machine gear before the inside part.
  void DeActive();
  // The door opens and, behind a screen transition, the inside part begins.
  void Step3();
  void Wash3();
  void Brush2();
  void Foam2();
  void Wash4();
  void Vacuum();
  // Step bar 3 and the water reuse rule for the interior rinse.
  void Step4();

 private:
  void OnLiftUp();
  void OnDryDone();
  void PlayInCarFinish(const std::string& animation);
};

}  // namespace ls::game
