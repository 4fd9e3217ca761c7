/*
 * Fits the camera once, at Start, and does nothing when the object has no camera or the engine no
 * Screen.
 */
#include "game/UI/MatchWidth.hpp"

#include "engine/platform/screen.hpp"
#include "game/Controllers/DataController.hpp"

namespace ls::game {

float MatchWidth::FitSize(float sceneWidth_, float screenWidth, float screenHeight) {
  // The orthographic size is half the visible height: 10.5 / 1080 * 0.5 * 1920 is about 9.33.
  return sceneWidth_ / screenWidth * 0.5f * screenHeight;
}

void MatchWidth::Start() {
  _camera = Handle<Camera>(gameObject().GetComponent<Camera>());
  const Screen* screen = engine().GetSystem<Screen>();
  if (!_camera || screen == nullptr) return;
  const float size = FitSize(sceneWidth, static_cast<float>(screen->width), static_cast<float>(screen->height));
  _camera->orthographicSize = size;
  if (DataController::Instance) DataController::Instance->camsize = size;
}

}  // namespace ls::game
