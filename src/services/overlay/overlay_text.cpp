/*
 * Turns caption strings into textures and keeps them in a cache keyed by text, pixel size and
 * colour. A frame runs BeginFrame, then Draw for each caption, then EndFrame; BeginFrame sets the
 * render system and fonts that Get relies on. Get marks the entries it touches, and EndFrame
 * erases the unmarked ones.
 */
#include "services/overlay/overlay_text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/text_raster.hpp"

namespace ls::services {

namespace {

// Alpha is left out of the key, so colours that differ only in alpha share one entry. Fading goes
// through Draw's alpha instead, and a fade needs no new textures.
uint32_t Packed(Color c) {
  return static_cast<uint32_t>(ColorByte(c.r)) << 16 | static_cast<uint32_t>(ColorByte(c.g)) << 8 |
         static_cast<uint32_t>(ColorByte(c.b));
}

}  // namespace

OverlayText::OverlayText() = default;
// Defined here because the header only forward-declares FontCache, and unique_ptr needs the
// complete type to delete it.
OverlayText::~OverlayText() = default;

bool OverlayText::BeginFrame(Engine& engine) {
  if (engine_ != &engine) {
    cache_.clear();
    fonts_.reset();
    engine_ = &engine;
  }
  RenderSystem* render = engine.GetSystem<RenderSystem>();
  if (render != render_) cache_.clear();  // textures belong to one backend
  render_ = render;
  if (render_ == nullptr) {
    if (!warned_)
      engine.log().Warning("ServicesOverlay: no render system, the adverts are drawn without words");
    warned_ = true;
    return false;
  }
  if (!fonts_) fonts_ = std::make_unique<FontCache>(engine.log());
  return fonts_->ready();
}

const OverlayText::Entry* OverlayText::Get(const std::string& text, int pixelSize, Color color) {
  const auto key = std::make_tuple(text, pixelSize, Packed(color));
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Entry e;
    TextRasterStyle style;
    style.pixelSize = pixelSize;
    style.color = color;
    TextImage image;
    std::string why;
    if (RasterizeText(*fonts_, text, style, &image, &why)) {
      e.texture = render_->textures().CreateRGBA(image.width, image.height, image.rgba.data());
      e.width = image.width;
      e.height = image.height;
    } else {
      engine_->log().Error("ServicesOverlay: cannot draw '" + text + "': " + why);
    }
    it = cache_.emplace(key, std::move(e)).first;  // a failure is kept too: it logs once
  }
  // Failed entries are marked too, so they outlive EndFrame and are not rasterised again each
  // frame.
  it->second.used = true;
  return it->second.texture ? &it->second : nullptr;
}

void OverlayText::Draw(DrawTarget& target, const std::string& text, const ScreenRect& box, int pixelSize,
                       Color color, float alpha) {
  if (render_ == nullptr || !fonts_ || text.empty() || pixelSize <= 0) return;
  const Entry* e = Get(text, pixelSize, color);
  if (e == nullptr) return;
  // Too wide for its box: draw it again at the size that fits, rather than squash the glyphs.
  if (static_cast<float>(e->width) > box.w && box.w > 1.0f) {
    // A caption 300 wide at size 40 in a box of 200 gives 40 * 200 / 300 = 26.7, so 26. The
    // full-size entry stays cached, as its width is needed for this sum every frame.
    const int fit = std::max(1, static_cast<int>(std::floor(static_cast<float>(pixelSize) * box.w /
                                                            static_cast<float>(e->width))));
    if (fit < pixelSize) {
      // The second Get may insert, but std::map keeps its elements in place, so e stays valid.
      if (const Entry* smaller = Get(text, fit, color)) e = smaller;
    }
  }
  const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
  // Rounded to whole pixels so the texture's pixels line up with the target's.
  const float x0 = std::round(box.x + (box.w - w) * 0.5f), y0 = std::round(box.y + (box.h - h) * 0.5f);
  // White, because the colour is already in the texture.
  const Color tint{1.0f, 1.0f, 1.0f, alpha};
  const Vertex v[4] = {{{x0, y0}, tint, {0, 0}},
                       {{x0 + w, y0}, tint, {1, 0}},
                       {{x0 + w, y0 + h}, tint, {1, 1}},
                       {{x0, y0 + h}, tint, {0, 1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  target.DrawGeometry(e->texture.get(), v, 4, idx, 6);
}

void OverlayText::EndFrame() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (!it->second.used) {
      it = cache_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace ls::services
