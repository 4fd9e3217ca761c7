// The drawing contract every visible component shares (sprites, lines, particles, skeletons,
// UI images and text, the debug overlay). Each frame the render system collects the active
// Renderables, sorts them (see RenderSystem) and calls Draw with a context that maps world (or
// canvas) space to screen pixels. Everything is drawn as textured triangles, so the window's
// GPU renderer and the headless software renderer draw the same frame the same way.
// Screen pixels here have their origin at the top-left (the backends' convention); the game's
// pointer and camera conversions use bottom-left and convert at the boundary.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ls {

// A texture owned by a backend. Width and height in pixels.
class Texture {
 public:
  virtual ~Texture() = default;
  int width = 0;
  int height = 0;
};

struct Vertex {
  Vec2 pos;  // screen pixels, origin top-left
  Color color;
  Vec2 uv;  // 0..1 over the texture
};

// What a Renderable draws into: a backend that accepts triangle lists.
class DrawTarget {
 public:
  virtual ~DrawTarget() = default;
  // `texture` may be null for flat colour. Indices select triples of vertices.
  virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount) = 0;
  // Restricts drawing to a screen rectangle (pixels, top-left origin); null clears it.
  virtual void SetClipRect(const int* xywh) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // A texture of this target that UpdateTexture can rewrite in part (a mask picture the CPU edits);
  // null when the target cannot make one. Every texel starts transparent white.
  virtual std::shared_ptr<Texture> CreateUpdatableTexture(int /*width*/, int /*height*/) { return nullptr; }
  // Rewrites the rectangle (x, y, w, h) of a texture CreateUpdatableTexture made: straight
  // ARGB8888 texels, `pitch` bytes a row, rows top first.
  virtual void UpdateTexture(Texture& /*texture*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/,
                             const uint32_t* /*argb*/, int /*pitch*/) {}
};

// What the render system draws a frame with: the main camera's world -> target-pixel matrix
// (top-left origin) and the target's size in pixels (the logical screen).
struct RenderView {
  Affine2 worldToTarget;
  int width = 0;
  int height = 0;
};

struct RenderContext {
  DrawTarget& target;
  Affine2 toScreen;    // world (or canvas) units -> screen pixels, top-left origin
  float alpha = 1.0f;  // group alpha (CanvasGroup) multiplied into every colour
};

// The sorting layers the game's content uses; a higher layer draws above a lower one whatever
// their sortingOrder, z or creation order. The world, a background canvas included, is on
// Default; every UI canvas (panels, popups, the transition cover, the coin flight) and the confetti
// over the panels are on UI, so no vehicle, tool or effect ever draws over a button or a popup, as
// a camera-space canvas on a sorting layer above the game's does on a phone. The services' overlay
// (adverts, dialogs: 2^29) and the debug overlay (2^30) sit above both.
struct SortingLayer {
  static constexpr int Default = 0;
  static constexpr int UI = 100;
};

// Base of every component that draws. Sorting: lower sortingLayer first, then lower
// sortingOrder, then larger z (further away) first, then creation order (the order the render
// system first saw it; a copy made by Instantiate counts as new).
// The render system walks the active hierarchy every frame, so a Renderable needs no
// registration: being active and enabled is enough. Each one is drawn with ToScreen(view) as
// ctx.toScreen; the default is the world camera's mapping. A renderable that lives in another
// space (a canvas laid out in screen pixels, an overlay) overrides ToScreen and still takes its
// place in the one sorted pass.
class Renderable : public Component {
 public:
  Renderable() = default;
  Renderable(const Renderable& o)
      : Component(o), sortingLayer(o.sortingLayer), sortingOrder(o.sortingOrder) {}

  int sortingLayer = 0;
  int sortingOrder = 0;
  virtual void Draw(RenderContext& ctx) = 0;
  virtual Affine2 ToScreen(const RenderView& view) const { return view.worldToTarget; }
  // A renderable that draws the renderables below it itself, in hierarchy order (a UI canvas
  // drawing a UI skeleton between its images): the render system does not collect its subtree.
  virtual bool DrawsSubtree() const { return false; }
  bool WantsUpdate() const override { return false; }

  // Set by the render system the first frame it sees this renderable (0 = not seen yet).
  uint64_t drawSerial = 0;
};

}  // namespace ls
