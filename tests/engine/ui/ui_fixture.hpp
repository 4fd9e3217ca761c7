// Shared test scaffolding for the UI tests: an engine with a pointer and the UI system, a draw
// target that records what it was given, and an in-memory texture factory.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/texture_factory.hpp"
#include "engine/ui/ui_system.hpp"

namespace ls::test {

struct MemoryTexture : Texture {
  std::vector<uint8_t> rgba;
};

struct MemoryTextureFactory : TextureFactory {
  int created = 0;
  std::shared_ptr<Texture> CreateRGBA(int w, int h, const uint8_t* px) override {
    auto t = std::make_shared<MemoryTexture>();
    t->width = w;
    t->height = h;
    t->rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    ++created;
    return t;
  }
};

struct RecordingTarget : DrawTarget {
  struct Call {
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<int> clip;  // x, y, w, h (top-left pixels) in force, or empty for none
  };
  int w = 1080, h = 1920;
  std::vector<Call> calls;
  std::vector<int> clip;
  void DrawGeometry(const Texture* t, const Vertex* v, int n, const int* idx, int ni) override {
    calls.push_back({t, std::vector<Vertex>(v, v + n), std::vector<int>(idx, idx + ni), clip});
  }
  void SetClipRect(const int* xywh) override {
    clip = xywh != nullptr ? std::vector<int>(xywh, xywh + 4) : std::vector<int>{};
  }
  int width() const override { return w; }
  int height() const override { return h; }
};

// An orthographic camera as the UI sees it: centre, half height in world units, screen pixels.
inline UiView CameraView(Vec2 centre, float orthoSize, Vec2 screen) {
  const float ppu = screen.y / (2.0f * orthoSize);
  return {Affine2{ppu, 0, 0, ppu, screen.x * 0.5f - centre.x * ppu, screen.y * 0.5f - centre.y * ppu},
          -10.0f};
}

// The same mapping in the render context's top-left pixels.
inline Affine2 TopLeft(const UiView& v, float screenHeight) {
  return Affine2{1, 0, 0, -1, 0, screenHeight} * v.worldToScreen;
}

struct UiFixture {
  Engine engine;
  Pointer& pointer;
  UiSystem& ui;

  explicit UiFixture(Vec2 screen = {1080, 1920})
      : pointer(engine.AddSystem(std::make_unique<Pointer>(engine), {Phase::Events})),
        ui(engine.AddSystem(std::make_unique<UiSystem>(engine), {Phase::Events})) {
    engine.log().set_stderrEnabled(false);
    ui.set_screenSize(screen);
  }
};

// Screen-pixel bounds (bottom-left origin) of a rect under the UI system's current view.
inline Rect ScreenRect(const UiSystem& ui, const RectTransform& rt) { return ui.ScreenRectOf(rt); }

}  // namespace ls::test
