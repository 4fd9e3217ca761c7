// BackgroundBand: a rect stretched over its parent whose top keeps off the extra rows a screen
// taller than 9:16 shows above the backgrounds' 1080x1920 middle. The background pictures and the
// world are centred on the screen while the canvas matches the width, so on 1080x2400 that middle
// starts 240 units below the top (300 on 9:21); the band's top follows it, and never rises above
// the parent's top. What is laid out on the art (the step bar over the garage door) then sits on
// the same part of the picture on every shape, and on 9:16 or wider the band is the parent's
// whole rect, so nothing moves there.
#pragma once

#include "engine/ui/rect_transform.hpp"

namespace ls::game {

class BackgroundBand : public ComponentT<BackgroundBand> {
 public:
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }  // a resized window changes the screen's shape
  // Lays the rect out for the current screen.
  void Apply();
  // How far below the parent's top the band's top belongs, in the parent's units.
  float TopInset() const;
};

}  // namespace ls::game
