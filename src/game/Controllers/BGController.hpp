// BGController: swaps the full-screen background picture, never the same one twice in a row for the
// same screen (0: main screen, 1: gameplay), and switches its canvas between screen-space-camera and
// world-space rendering while a step zooms the camera.
#pragma once

#include <vector>

#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "game/Controllers/Singleton.hpp"

namespace ls::game {

class BGController : public Singleton<BGController> {
 public:
  Handle<Image> bg;
  std::vector<SpriteRef> bgMain;
  std::vector<SpriteRef> bgGameplay;
  SpriteRef lastBgMain;
  SpriteRef lastBgGameplay;
  Handle<Canvas> canvas;

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  void SetBG(int typeBG);
  SpriteRef GenerateSpriteList(const std::vector<SpriteRef>& source, const SpriteRef& lastSprite);
  void ChangeRenderMode(bool camera);
};

}  // namespace ls::game
