// Splash: the first scene. Gives the advert service up to 5 s to initialise, starts the music,
// fills the loading bar while the dirty vehicle turns clean over loadingTime, waits 1 s and loads
// the main scene "Main". From its first frame it reads the main scene's sprites and skeletons
// ahead (ScenePrefetch, a little each frame), so loading "Main" makes nothing big in one frame.
#pragma once

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/scene_prefetch.hpp"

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
  Routine PrefetchMain();

 private:
  ScenePrefetch prefetch_;
};

}  // namespace ls::game
