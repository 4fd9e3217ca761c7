// Screen: the logical screen the game lays itself out on (pixels), its safe area and orientation.
// The app sets it from --screen (default 1080x1920); the window scales this logical screen to fit.
// The safe area is a rectangle in pixels with its origin at the bottom-left, at most the whole
// screen. Game code reads it through engine.GetSystem<Screen>().
#pragma once

#include "engine/core/engine_system.hpp"

namespace ls {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct ScreenArea {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  constexpr bool operator==(const ScreenArea&) const = default;
};

class Screen : public EngineSystem {
 public:
  Screen(int w = 1080, int h = 1920)
      : width(w), height(h), safeArea{0, 0, static_cast<float>(w), static_cast<float>(h)} {}
  void Tick(Phase) override {}

  void Resize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
  float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }

  int width;
  int height;
  ScreenArea safeArea;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
};

}  // namespace ls
