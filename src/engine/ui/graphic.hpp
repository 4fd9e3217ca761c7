// Graphic: the base of every UI element that draws (Image, Text). A graphic lives on an object with
// a RectTransform inside a Canvas; it does not draw on its own — its canvas walks the hierarchy in
// order and asks each active graphic for a mesh in the graphic's local space (units of the canvas,
// relative to the pivot, y up), then maps it to screen pixels and draws it (see canvas.hpp). This
// keeps the engine's rule that later siblings draw on top of earlier ones, whatever the creation order.
// `color` is the authored colour (tweens write it); `rendererColor` is the run-time multiplier the
// selectables use for their tint, so a pressed button never disturbs a colour tween.
// A graphic with `raycastTarget` set takes part in pointer hit tests (see UiSystem).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/renderable.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ls {

class Canvas;

// Triangles in a graphic's local space, with one texture (or none for flat colour).
struct UiMesh {
  const Texture* texture = nullptr;
  std::shared_ptr<const Texture> keepAlive;  // holds a texture the mesh alone refers to
  std::vector<Vertex> vertices;              // pos in local units, y up
  std::vector<int> indices;

  void Clear() {
    texture = nullptr;
    keepAlive.reset();
    vertices.clear();
    indices.clear();
  }
  // A quad from local rect r with uv rect (u0,v0)-(u1,v1); v grows downwards in the texture.
  void AddQuad(Rect r, Color c, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
  void AddTriangle(Vertex a, Vertex b, Vertex c);
  // Total area of the triangles (a geometry check for fills and slices).
  float Area() const;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Run-time tint multiplied into color when drawn; not saved with the scene.
  Color rendererColor = Color::White();

  RectTransform* rectTransform() const;
  // The nearest Canvas up the hierarchy (null when the graphic is not under one).
  Canvas* canvas() const;

  // The graphic's geometry in its local space. Colours include `color` (not the group alpha).
  virtual void BuildMesh(UiMesh& out) = 0;
  // What the canvas draws: the same geometry, for a picture in which one local unit covers
  // `pixelsPerUnit` target pixels. A graphic whose pixels depend on that (a label rasterises its
  // glyphs for the size it is drawn at) overrides it; drawing must not change what BuildMesh gives.
  virtual void BuildDrawMesh(UiMesh& out, float pixelsPerUnit) {
    (void)pixelsPerUnit;
    BuildMesh(out);
  }
  // Whether a point in the graphic's local space hits it (the rect by default).
  virtual bool Raycast(Vec2 localPoint) const;
  // Resizes the rect to the content's natural size (sprite pixels, text extent).
  virtual void SetNativeSize() {}

  bool WantsUpdate() const override { return false; }
};

// Multiplies two colours channel by channel.
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace ls
