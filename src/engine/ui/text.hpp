// Text: a UI label drawn with SDL2_ttf. The label renders its string once into a texture at the
// canvas's pixel scale (so it stays sharp on any screen) and keeps that texture until the string,
// font, size, colour, effect, alignment or wrap width change; alpha alone (a fade) only changes the
// vertex colour. Lines wrap at the rect's width when `wrap` is set and at every '\n'. The block is
// placed in the rect by `alignment`; text that does not fit overflows the rect rather than vanish.
// For legibility over busy art a label can carry a dark outline (the game's default look) or a
// drop shadow, both sized in canvas units. The pixels come from RasterizeText (engine/render).
// Labels are not raycast targets by default, so a caption never steals a press from its button.
#pragma once

#include <memory>
#include <string>

#include "engine/render/text_raster.hpp"
#include "engine/ui/graphic.hpp"

namespace ls {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public ComponentT<Text, Graphic> {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  std::string font = "DejaVuSans-Bold";
  float fontSize = 48.0f;  // canvas units (reference pixels)
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  TextEffect effect = TextEffect::Outline;
  Color effectColor{0.09f, 0.11f, 0.2f, 1.0f};
  float outlineWidth = 4.0f;       // canvas units
  Vec2 shadowOffset{4.0f, -5.0f};  // canvas units, y up

  void BuildMesh(UiMesh& out) override;
  void SetNativeSize() override;
  // Size of the rendered block in canvas units (effect included); zero when nothing can be rendered.
  Vec2 preferredSize();
  // How many times the texture has been rendered (the cache's effect is observable in tests).
  int renderCount() const { return renderCount_; }

 private:
  struct Key {
    std::string text, font;
    int pixelSize = 0, outline = 0, wrapPixels = 0;
    int shadowX = 0, shadowY = 0;
    TextEffect effect = TextEffect::None;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color, effectColor;
    bool operator==(const Key&) const = default;
  };
  Key MakeKey() const;
  float PixelScale() const;
  // Renders the string into RGBA pixels; false when there is nothing to render.
  bool Render(const Key& key, int& w, int& h, std::vector<uint8_t>& rgba);
  void Refresh();

  Key cached_{};
  bool haveCache_ = false;
  std::shared_ptr<Texture> texture_;
  Vec2 pixelSize_{};  // of the rendered block
  float renderedScale_ = 1.0f;
  int renderCount_ = 0;
};

}  // namespace ls
