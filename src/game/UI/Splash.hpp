// Splash: the first scene. Gives the advert service up to 5 s to initialise, starts the music,
// fills the loading bar while the dirty vehicle turns clean over loadingTime, waits 1 s and loads
// the main scene "Main".
#pragma once

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace ls::game {

class Splash : public ComponentT<Splash> {
 public:
  Handle<Image> carClean;
  Handle<Image> fillAmountLoading;
  Handle<Text> loadingText;
  float loadingTime = 10.0f;

  void Start() override;
  bool WantsUpdate() const override { return false; }
  Routine FirstFrame();
  Routine LoadingSplash();
};

}  // namespace ls::game
