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
  Vec2 pos;    // screen pixels, origin top-left
  Color color;
  Vec2 uv;     // 0..1 over the texture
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
};

struct RenderContext {
  DrawTarget& target;
  Affine2 toScreen;    // world (or canvas) units -> screen pixels, top-left origin
  float alpha = 1.0f;  // group alpha (CanvasGroup) multiplied into every colour
};

// Base of every component that draws. Sorting: lower sortingLayer first, then lower
// sortingOrder, then larger z (further away) first, then creation order.
class Renderable : public Component {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;
  virtual void Draw(RenderContext& ctx) = 0;
  bool WantsUpdate() const override { return false; }
};

}  // namespace ls
