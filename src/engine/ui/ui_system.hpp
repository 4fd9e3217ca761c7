// UiSystem: what the UI shares per engine — the logical screen size, the world camera's mapping,
// the list of live canvases, the pointer event routing for buttons, and the font cache for labels.
// Register it after the Pointer so its Events tick sees this frame's pointer state:
//   auto& ui = engine.AddSystem(std::make_unique<UiSystem>(engine), {Phase::Events});
// Layout belongs to the update, never to drawing: every canvas is laid out (screen-space canvases
// fit the camera view) at the start of the Events tick and again just before the Render phase (a
// hook the system sets itself), so canvases built by a scene load or moved by a camera zoom this
// frame are in place whether or not the frame is drawn; the canvases draw what the layout left.
// Each Events tick, after that layout, it routes
// the pointer: a press goes to the topmost raycast-target graphic under the pointer (graphics are
// tested in reverse draw order, canvases from the top of the sort down); the nearest Button at or
// above that graphic takes the press, and its onClick runs when the release comes over the same
// button, once. A press that lands on any raycast target counts as "over the UI" (IsPointerOverUI)
// and belongs to the UI alone: the system takes it from the game's view of the Pointer
// (Pointer::TakePressForUi), so the levels and the collider pointer events never see it. A graphic under a
// CanvasGroup with blocksRaycasts false is invisible to all of this. While the pointer is over the ImGui
// debug overlay the canvases get no presses and IsPointerOverUI is true. Screen pixels here follow the
// pointer: origin at the bottom-left.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/canvas.hpp"

namespace ls {

class Engine;
class Graphic;
class Button;
class FontCache;
class TextureFactory;

// The world camera as the UI sees it.
struct UiView {
  Affine2 worldToScreen;   // world units -> logical screen pixels, origin bottom-left
  float cameraZ = -10.0f;  // a screen-space canvas sits planeDistance in front of this
};

class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Engine& engine() const { return engine_; }

  // The logical screen in pixels: the engine's Screen when there is one, else the size set here.
  Vec2 screenSize() const;
  void set_screenSize(Vec2 s) { screenSize_ = s; }
  // Where the camera mapping comes from. Without a source the UI follows the main camera
  // (Camera::main); without one, the render system's own no-camera mapping (world units are
  // target pixels, centred), scaled to the logical screen; without a render system, world units
  // are screen pixels centred on the screen.
  void set_viewSource(std::function<UiView()> source) { viewSource_ = std::move(source); }
  UiView view() const;

  // Pointer routing (Events phase).
  void Tick(Phase phase) override;
  // True when this frame's pointer (its press position on the frame of a press) is over a raycast target.
  bool IsPointerOverUI() const { return overUI_; }
  // Fresh hit test at a screen point.
  bool IsPointerOverUI(Vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
  // The topmost raycast-target graphic at a screen point, or null.
  Graphic* Raycast(Vec2 screenPoint) const;
  Button* pressedButton() const;
  // Where a UI element is on screen now (pixels, bottom-left origin): its rect's bounds. The
  // built-in player aims its taps with this.
  Rect ScreenRectOf(const RectTransform& rt) const;

  // Lays out every canvas now (the Events tick and the hook before Render do this; tests and
  // loaders may too).
  void LayoutAll();
  // Root canvases from the top of the draw order down. The list is the system's own buffer,
  // rebuilt by each call (and by each hit test): read it before the next one.
  const std::vector<Canvas*>& CanvasesTopFirst() const;

  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);

  FontCache& fonts() { return *fonts_; }
  // How labels and the debug layer turn pixels into textures. Without one set, the render
  // system's texture cache (when there is a RenderSystem), else none: labels then measure but
  // do not draw.
  void set_textureFactory(std::shared_ptr<TextureFactory> f) { textures_ = std::move(f); }
  TextureFactory* textureFactory();

 private:
  struct Hit {
    Graphic* graphic = nullptr;
    Button* button = nullptr;  // nearest button at or above the graphic
    bool interactable = false;
  };
  Hit HitTest(Vec2 screenPoint) const;
  // Routes a press; true when it landed on a raycast target (the UI then takes the gesture).
  bool HandlePress(Vec2 at);
  void HandleRelease(Vec2 at);

  Engine& engine_;
  Vec2 screenSize_{1080.0f, 1920.0f};
  std::function<UiView()> viewSource_;
  int layoutHook_ = 0;
  std::vector<Handle<Canvas>> canvases_;
  // Scratch of CanvasesTopFirst and HitTest, kept so a frame's routing allocates nothing.
  mutable std::vector<Canvas*> topFirst_;
  mutable std::vector<CanvasItem> hitItems_;
  Handle<Button> pressed_;
  bool overUI_ = false;
  bool wasHeld_ = false;
  std::unique_ptr<FontCache> fonts_;
  std::shared_ptr<TextureFactory> textures_;
  std::unique_ptr<TextureFactory> cacheFactory_;  // over the render system's cache
};

}  // namespace ls
