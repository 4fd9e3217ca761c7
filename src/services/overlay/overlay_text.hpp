// OverlayText: the words the services overlay puts on its adverts and on the rating dialog. Each
// caption is rasterised once through RasterizeText (the UI's own text path, DejaVu Sans Bold) into
// a texture of the render system's backend, and drawn as one textured quad centred in a box. A
// caption wider than its box is drawn at the size that fits, so a long advertiser name never spills
// out of its card. Captions not drawn in a frame are dropped at the end of it, so a countdown's
// old numbers do not pile up. Without a RenderSystem (a bare DrawTarget in a test) it draws
// nothing and says so once in the log.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/renderable.hpp"
#include "services/mediation/ad_types.hpp"

namespace ls {
class Engine;
class FontCache;
class RenderSystem;
}  // namespace ls

namespace ls::services {

class OverlayText {
 public:
  OverlayText();
  ~OverlayText();
  OverlayText(const OverlayText&) = delete;
  OverlayText& operator=(const OverlayText&) = delete;

  // Call once per frame before the first Draw; false when no text can be drawn this frame.
  bool BeginFrame(Engine& engine);
  // `box` in target pixels (top-left origin); the caption's height is `pixelSize` target pixels at
  // most. `alpha` tints the whole caption (the overlay's group alpha).
  void Draw(DrawTarget& target, const std::string& text, const ScreenRect& box, int pixelSize, Color color,
            float alpha = 1.0f);
  // Drops the captions this frame did not draw.
  void EndFrame();
  size_t cachedCount() const { return cache_.size(); }

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    int width = 0, height = 0;
    bool used = false;
  };
  const Entry* Get(const std::string& text, int pixelSize, Color color);

  Engine* engine_ = nullptr;
  RenderSystem* render_ = nullptr;
  std::unique_ptr<FontCache> fonts_;
  bool warned_ = false;
  std::map<std::tuple<std::string, int, uint32_t>, Entry> cache_;
};

}  // namespace ls::services
