// Level5: the fifth level. The vehicle stands on the ground under leaves, which the player blows
// away; it drives onto the lift for wash, foam and rinse, is lowered for welding and scraping off
// the old decal, and the player picks a new decal. The level ends in place: no drive-out.
#pragma once

#include <string>
#include <vector>

#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/AirBlow.hpp"
#include "game/Gameplay/Steps/Scrape.hpp"
#include "game/Gameplay/Steps/Wash.hpp"
#include "game/Gameplay/Steps/Weld.hpp"

namespace ls::game {

class Level5 : public ComponentT<Level5, BaseLevel> {
 public:
  AirBlow blowLeaf;
  Wash wash1;
  Wash foam;
  Wash wash2;
  Weld weld;
  Scrape scrape;
  std::vector<std::string> stickerNames;
  AudioClipPtr decal;

  void Start() override;
  void Update() override;
  void Wash2();

 private:
  void OnLeavesDone();
  void OnLiftUp();
  void OnFoamDone();
  void OnWash2Done();
  void OnScrapeDone();
  void DecalChoice();
};

}  // namespace ls::game
