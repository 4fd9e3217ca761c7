// Canvas: the root of a UI tree and the one Renderable that draws it. Its object carries a
// RectTransform whose rect is the canvas area in canvas units; every graphic below draws in
// hierarchy order (parents before children, earlier siblings before later ones) when the render
// system draws the canvas, at the canvas's own place among the world's renderables (sortingLayer,
// sortingOrder).
// Scale: the canvas area is the screen divided by scaleFactor, where scaleFactor blends the
// width and height ratios to referenceResolution (matchWidthOrHeight 0 = match the width, the
// game's setting: a 1080-pixel-wide screen is 1080 units across at any height).
// Render modes, switchable at run time:
//  - ScreenSpaceCamera: the canvas is placed in the world so that it exactly covers the world
//    camera's view, planeDistance in front of the camera; the UiSystem's layout makes it follow
//    the camera each frame (without a UiSystem nothing fits it: drawing only reads the layout).
//  - WorldSpace: the canvas's RectTransform is an ordinary world object (position, rotation, scale
//    in world units) drawn with the world camera. Switching from ScreenSpaceCamera keeps the
//    last placement, so the canvas stays exactly where it was on screen until the camera moves.
// Only a root canvas (no Canvas above it) draws; a nested Canvas is drawn as part of its parent.
// Other Renderables below a canvas (a UI skeleton) are drawn by the canvas too, in hierarchy order
// between its graphics and with its group alpha; the render system leaves that subtree to it.
#pragma once

#include <vector>

#include "engine/render/renderable.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ls {

class Graphic;
class Button;
class UiSystem;
struct UiView;

enum class RenderMode { ScreenSpaceCamera = 1, WorldSpace = 2 };

// One graphic ready to draw or hit test: its world matrix (with any pressed-button scale), the
// alpha of its groups, whether its groups let raycasts and interaction through, and its tint.
struct CanvasItem {
  Graphic* graphic = nullptr;
  Renderable* renderable = nullptr;  // set instead of graphic for a non-UI renderable drawn inline
  Affine2 world;
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool interactable = true;
  Color tint = Color::White();
  // The world box the RectMasks above it clip it to (min and max corners), when `clipped`.
  bool clipped = false;
  Vec2 clipMin, clipMax;
  bool ClipContains(Vec2 worldPoint) const {
    return !clipped || (clipMax.x > clipMin.x && clipMax.y > clipMin.y && worldPoint.x >= clipMin.x &&
                        worldPoint.x <= clipMax.x && worldPoint.y >= clipMin.y && worldPoint.y <= clipMax.y);
  }
};

// A button's tint of its target graphic, on the path of the walk that collects a canvas's items.
struct CanvasTint {
  const Graphic* graphic = nullptr;
  Color tint = Color::White();
};

class Canvas : public ComponentT<Canvas, Renderable> {
 public:
  float planeDistance = 100.0f;
  Vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;

  RenderMode renderMode() const { return renderMode_; }
  // Switching keeps the canvas where it is; a screen-space canvas re-fits the view at once.
  void set_renderMode(RenderMode mode);

  RectTransform* rectTransform() const;
  bool isRootCanvas() const;
  // The screen-to-canvas scale for a screen of this size in pixels.
  float ScaleFactorFor(Vec2 screenSize) const;
  float scaleFactor() const;

  // Fits a screen-space canvas over the view (nothing in world space) and lays out the whole tree.
  // The UI system does this for every canvas in its Events tick and again before the Render phase;
  // Draw itself changes no layout.
  void UpdateLayout(const UiView& view, Vec2 screenSize);
  // The graphics in draw order. Inactive objects and disabled graphics are left out.
  void CollectItems(std::vector<CanvasItem>& out) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(RenderContext& ctx) override;
  bool DrawsSubtree() const override { return true; }

 private:
  UiSystem* system() const;
  RenderMode renderMode_ = RenderMode::ScreenSpaceCamera;
  // CollectItems' scratch (kept so the walk allocates nothing once it has grown) and Draw's.
  mutable std::vector<CanvasTint> tints_;
  std::vector<CanvasItem> drawItems_;
};

// Creates an object with a RectTransform under `parent` (a root when null).
class Engine;
GameObject& CreateUiObject(Engine& engine, std::string name, Transform* parent = nullptr);
// Creates a root canvas object (RectTransform + Canvas) in the given render mode.
Canvas& CreateCanvas(Engine& engine, std::string name, RenderMode mode = RenderMode::ScreenSpaceCamera);

}  // namespace ls
