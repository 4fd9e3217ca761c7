// MatchWidth: sizes the world camera so that sceneWidth world units fill the screen's width, and
// records that size as the reference camera size (DataController::camsize) that step zooms return to.
#pragma once

#include "engine/render/camera.hpp"

namespace ls::game {

class MatchWidth : public ComponentT<MatchWidth> {
 public:
  float sceneWidth = 10.5f;
  Handle<Camera> _camera;

  void Start() override;
  bool WantsUpdate() const override { return false; }
  // size = sceneWidth / screenWidth * 0.5 * screenHeight
  static float FitSize(float sceneWidth, float screenWidth, float screenHeight);
};

}  // namespace ls::game
