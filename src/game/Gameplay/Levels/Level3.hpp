// Level3: the third level. The vehicle is washed on the lift, lowered for breaking out the old
// glass with a hammer, the player picks new glass, the body is welded, the vehicle rides up again
// for foam and rinse, comes down, and the player picks warning lights and a sticker. The level
// ends in place: no drive-out.
#pragma once

#include <string>
#include <vector>

#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/Hammer.hpp"
#include "game/Gameplay/Steps/Wash.hpp"
#include "game/Gameplay/Steps/Weld.hpp"

namespace ls::game {

class Level3 : public ComponentT<Level3, BaseLevel> {
 public:
  Wash wash1;
  Hammer hammer;
  Weld weld;
  Wash foam;
  Wash wash2;
  std::vector<std::string> glassNames, lightNames, stickerNames;
  Handle<SkeletonAnimation> glass, lights, sticker;
  AudioClipPtr windowChange, siren, stickersfx;

  void Start() override;
  void Update() override;
  void Wash2();

 private:
  void OnLiftUp();
  void OnWash1Done();
  void OnHammerDone();
  void OnWeldDone();
  void OnFoamDone();
  void OnWash2Done();
  void LightChoice();
  void StickerChoice();
};

}  // namespace ls::game
