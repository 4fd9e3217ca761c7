// Level2: the second level. The vehicle is washed on the lift with a water the player picks; the
// view then goes inside the vehicle (behind a screen transition) for foam, sponge and cleaning;
// back outside the body is welded, filled with a trowel, its scratches repaired and sprayed, a
// last rub-over cleans it, and it drives out shiny. Water is chosen once: the last cleaning is a
// Filler step and takes none.
#pragma once

#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/Filler.hpp"
#include "game/Gameplay/Steps/Wash.hpp"
#include "game/Gameplay/Steps/Weld.hpp"

namespace ls::game {

class Level2 : public ComponentT<Level2, BaseLevel> {
 public:
  Wash wash1;
  Wash foam;
  Filler sponge;
  Filler clean;
  Weld weld;
  Filler filler;
  Filler scratch;
  Filler spray;
  Filler wash2;

  void Start() override;
  void Update() override;
  // The inside stage, behind the cover of the screen transition after the lift came down.
  void AddMoreStep();
  // Back outside with the lift up: 1 s later, the outside stage.
  void AfterAddMoreStep();

 private:
  void OnLiftUp();
  void OnWash1Done();
  void OnFoamDone();
  void OnSpongeDone();
  void OnCleanDone();
  void OnWeldDone();
  void StartFillerStep(Filler& step, void (Level2::*next)());
  void OnFillerDone();
  void OnScratchDone();
  void OnSprayDone();
  void OnWash2Done();
  void PlayInCarFinish(const std::string& animation);
};

}  // namespace ls::game
