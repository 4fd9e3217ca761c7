// BGController: swaps the full-screen background picture, never the same one twice in a row for the
// same screen (0: main screen, 1: gameplay), and switches its canvas between screen-space-camera and
// world-space rendering while a step zooms the camera. A picture always covers the whole screen:
// the art is 1080x2520 (9:21) around the 1080x1920 screen it was laid out on, so every phone shape
// from 9:16 to 9:21 shows more of the same sky and floor and nothing of the layout moves; a screen
// beyond that (or a shorter picture) scales the picture up about its centre until it covers.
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
  // Grows `image` (already at its native size) uniformly until it covers the screen's canvas.
  void CoverScreen(Image& image) const;
};

}  // namespace ls::game
