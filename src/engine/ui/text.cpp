/*
 * Turns a string into a textured quad placed in the element's rect. Refresh rasterizes the layout
 * image at the canvas scale and caches it under a Key of the inputs that shape its pixels.
 * BuildDrawMesh may keep a second image at the scale really drawn, built from the line breaks of
 * the first, so the methods that use the cached image call Refresh before reading it.
 */
#include "engine/ui/text.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/texture_factory.hpp"
#include "engine/ui/ui_system.hpp"

namespace ls {

namespace {

// Only the horizontal part matters here; AnchorBlend handles the vertical one. The default covers
// the three centre anchors.
TextAlign LineAlign(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return TextAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TextAlign::Right;
    default:
      return TextAlign::Center;
  }
}

// 0, 0.5 or 1 of the free space, per axis, for an anchor (y: 0 = bottom).
Vec2 AnchorBlend(TextAnchor a) {
  // Relies on the enum running row by row from UpperLeft = 0, three to a row: MiddleRight is 5, so
  // x = 2 * 0.5 = 1 and y = 1 - 1 * 0.5 = 0.5.
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

float Text::PixelScale() const {
  const Canvas* c = canvas();
  return c != nullptr ? c->scaleFactor() : 1.0f;
}

Text::Key Text::MakeKey(float k) const {
  Key key;
  key.text = text;
  key.font = font;
  // Rounding to whole pixels lets tiny scale changes share a key; the minimum of 1 keeps very
  // small text from asking for size 0.
  key.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * k)));
  key.effect = effect;
  // Effect values enter the key only while their effect is on, so editing an unused outline width
  // renders nothing again.
  if (effect == TextEffect::Outline)
    key.outline = std::max(1, static_cast<int>(std::lround(outlineWidth * k)));
  if (effect == TextEffect::Shadow) {
    key.shadowX = static_cast<int>(std::lround(shadowOffset.x * k));
    key.shadowY = static_cast<int>(std::lround(-shadowOffset.y * k));  // pixels grow downwards
  }
  const RectTransform* rt = rectTransform();
  // Without wrapping the width stays out of the key, so resizing the rect keeps the image.
  if (wrap && rt != nullptr)
    key.wrapPixels = std::max(0, static_cast<int>(std::lround(rt->rect().width * k)));
  key.alignment = alignment;
  // Alpha is fixed at 1 here and goes on the quad in AddBlock, so fading a text needs no new
  // raster.
  key.color = {color.r, color.g, color.b, 1.0f};
  key.effectColor = {effectColor.r, effectColor.g, effectColor.b, effectColor.a};
  return key;
}

bool Text::Render(const Key& key, TextImage& image) {
  if (key.text.empty() || !HasEngine()) return false;
  UiSystem* ui = engine().GetSystem<UiSystem>();
  if (ui == nullptr) return false;
  // A font that cannot be opened has logged its one error already.
  if (ui->fonts().Get(key.font, key.pixelSize) == nullptr) return false;
  TextRasterStyle style;
  style.font = key.font;
  style.pixelSize = key.pixelSize;
  style.effect = key.effect;
  style.outline = key.outline;
  style.shadowX = key.shadowX;
  style.shadowY = key.shadowY;
  style.wrapPixels = key.wrapPixels;
  style.align = LineAlign(key.alignment);
  style.color = key.color;
  style.effectColor = key.effectColor;
  std::string why;
  if (!RasterizeText(ui->fonts(), key.text, style, &image, &why)) {
    engine().log().Error("Text: cannot render '" + key.text + "' on '" + gameObject().name + "': " + why);
    return false;
  }
  ++renderCount_;
  return true;
}

// Call only after Render has succeeded: that proves the engine and the UiSystem exist, which this
// does not check.
std::shared_ptr<Texture> Text::MakeTexture(const TextImage& image) {
  TextureFactory* f = engine().GetSystem<UiSystem>()->textureFactory();
  return f != nullptr ? f->CreateRGBA(image.width, image.height, image.rgba.data()) : nullptr;
}

void Text::Refresh() {
  const Key key = MakeKey(PixelScale());
  if (haveCache_ && key == cached_) return;
  // The key is stored before rendering, so a text that fails is not tried, or logged, again until
  // its key changes.
  cached_ = key;
  haveCache_ = true;
  texture_.reset();
  drawnTexture_.reset();
  haveDrawn_ = false;
  pixelSize_ = {};
  lines_.clear();
  renderedScale_ = PixelScale();
  TextImage image;
  if (!Render(key, image)) return;
  pixelSize_ = {static_cast<float>(image.width), static_cast<float>(image.height)};
  lines_ = std::move(image.lines);
  texture_ = MakeTexture(image);
}

Vec2 Text::preferredSize() {
  Refresh();
  // Back from pixels to rect units: an image 300 wide rendered at scale 1.5 is 200 units.
  return renderedScale_ > 0.0f ? pixelSize_ / renderedScale_ : Vec2{};
}

void Text::SetNativeSize() {
  if (RectTransform* rt = rectTransform()) {
    const bool wasWrapping = wrap;
    wrap = false;  // the natural size is the unwrapped one
    const Vec2 size = preferredSize();
    wrap = wasWrapping;
    rt->SetSizeWithCurrentAnchors(0, size.x);
    rt->SetSizeWithCurrentAnchors(1, size.y);
  }
}

void Text::AddBlock(UiMesh& out, const std::shared_ptr<Texture>& texture, Vec2 size) const {
  const Rect r = rectTransform()->rect();
  const Vec2 blend = AnchorBlend(alignment);
  // Text 120 wide centred in a rect of 200 starts 40 from the left; at 260 it starts at -30 and
  // overhangs both sides equally.
  const Vec2 at{r.x + (r.width - size.x) * blend.x, r.y + (r.height - size.y) * blend.y};
  out.texture = texture.get();
  // The mesh shares ownership, so its raw texture pointer outlives a cache reset.
  out.keepAlive = texture;
  out.AddQuad({at.x, at.y, size.x, size.y}, {1.0f, 1.0f, 1.0f, color.a});
}

void Text::BuildMesh(UiMesh& out) {
  Refresh();
  if (!texture_ || rectTransform() == nullptr) return;
  AddBlock(out, texture_, pixelSize_ / renderedScale_);
}

void Text::BuildDrawMesh(UiMesh& out, float pixelsPerUnit) {
  Refresh();
  // Written as a negated comparison so that NaN is rejected as well as zero and negatives.
  if (!texture_ || rectTransform() == nullptr || !(pixelsPerUnit > 0.0f)) return;
  // The cap bounds the raster's size; beyond it the image is stretched, since the quad is sized
  // with k.
  const float k = std::min(pixelsPerUnit, renderedScale_ * kMaxDrawnScale);
  // The layout's lines at the drawn size, never wrapped again: a scaling bubble keeps its lines.
  Key key = MakeKey(k);
  key.text = lines_;
  key.wrapPixels = 0;
  // With line breaks and wrapping made equal, only pixel values can differ. Font size 20 at scale
  // 2 and at 2.01 both round to 40, so plain text reuses the layout image.
  Key layout = cached_;
  layout.text = lines_;
  layout.wrapPixels = 0;
  if (key == layout) {
    AddBlock(out, texture_, pixelSize_ / renderedScale_);
    return;
  }
  // A scaling animation rasterizes again only when a rounded value changes. A failed key is
  // remembered too and draws nothing.
  if (!haveDrawn_ || !(key == drawnKey_)) {
    drawnKey_ = key;
    haveDrawn_ = true;
    drawnTexture_.reset();
    TextImage image;
    if (Render(key, image)) {
      drawnPixels_ = {static_cast<float>(image.width), static_cast<float>(image.height)};
      drawnTexture_ = MakeTexture(image);
    }
  }
  // Sized so that a texel covers a target pixel at this scale: the glyphs are copied, not stretched.
  if (drawnTexture_) AddBlock(out, drawnTexture_, drawnPixels_ / k);
}

}  // namespace ls
