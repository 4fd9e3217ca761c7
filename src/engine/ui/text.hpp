// Text: a UI label drawn with SDL2_ttf. The label renders its string once into a texture at the
// canvas's pixel scale (so it stays sharp on any screen) and keeps that texture until the string,
// font, size, colour, effect, alignment or wrap width change; alpha alone (a fade) only changes the
// vertex colour. Lines wrap at the rect's width when `wrap` is set and at every '\n'. The block is
// placed in the rect by `alignment`; text that does not fit overflows the rect rather than vanish.
// A label drawn larger or smaller than that (under a parent that scales, like the speech bubble's
// pop-in) rasterises the same lines again at the drawn size, so its glyphs stay sharp at every
// step of the tween and never re-wrap; that second texture lasts while the drawn size does.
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
  void BuildDrawMesh(UiMesh& out, float pixelsPerUnit) override;
  void SetNativeSize() override;
  // Size of the rendered block in canvas units (effect included); zero when nothing can be rendered.
  Vec2 preferredSize();
  // How many times a texture has been rendered (the cache's effect is observable in tests).
  int renderCount() const { return renderCount_; }
  // The lines as the layout broke them, joined by '\n' (empty before the first render).
  const std::string& lines() const { return lines_; }
  // Largest drawn size rasterised, as a multiple of the layout's: beyond it the glyphs stretch.
  static constexpr float kMaxDrawnScale = 4.0f;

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
  Key MakeKey(float pixelScale) const;
  float PixelScale() const;
  // Renders the string into RGBA pixels; false when there is nothing to render.
  bool Render(const Key& key, TextImage& image);
  std::shared_ptr<Texture> MakeTexture(const TextImage& image);
  void Refresh();
  void AddBlock(UiMesh& out, const std::shared_ptr<Texture>& texture, Vec2 size) const;

  Key cached_{};
  bool haveCache_ = false;
  std::shared_ptr<Texture> texture_;
  Vec2 pixelSize_{};  // of the rendered block
  float renderedScale_ = 1.0f;
  std::string lines_;
  // The same lines rasterised at the size they are drawn at (when that differs from the layout's).
  Key drawnKey_{};
  bool haveDrawn_ = false;
  std::shared_ptr<Texture> drawnTexture_;
  Vec2 drawnPixels_{};
  int renderCount_ = 0;
};

}  // namespace ls
