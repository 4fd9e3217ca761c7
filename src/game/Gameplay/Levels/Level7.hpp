// Level7: the seventh level. On the lift the vehicle is washed, brushed twice and its tyres are
// pumped; it is lowered, driven out and back in onto the ground, ground down, wiped and painted
// in a colour the player picks in two stages (a free colour, or an advert that opens three more).
// The level ends in place after the second drive-in.
#pragma once

#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/AirPump.hpp"
#include "game/Gameplay/Steps/Filler.hpp"
#include "game/Gameplay/Steps/Wash.hpp"

namespace ls::game {

class Level7 : public ComponentT<Level7, BaseLevel> {
 public:
  Wash wash;
  Filler brush1;
  Filler brush2;
  AirPump pump;
  Filler grinding;
  Filler wipe;
  Filler paint;  // four variants: the free colour, then the three of the second stage

  void Start() override;
  void Update() override;
  // Starts the paint step with variant chosenStepIndex (after a pick, which hid the options).
  void Paint();

 private:
  void OnLiftUp();
  void OnPumpDone();
  void OnDriveInDone();
  void PaintChoice();
  void SecondPaintChoice();
};

}  // namespace ls::game
