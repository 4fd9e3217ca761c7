// LineRenderer: a stroke through `positionCount` points, drawn as flat-coloured triangles with
// round joins and round caps. The width runs from startWidth at the first point to endWidth at
// the last (by length along the line), and so does the colour (startColor -> endColor, times
// `alpha` of the render context). Points are world units, or local to the transform when
// useWorldSpace is false; widths are world units either way (a scaled parent scales local points,
// not the width). `loop` closes the line back to its first point.
// Segment quads share their inner corner at a join (the miter point) and a round wedge fills the
// outside, so a translucent line is drawn once everywhere. NOTE: where a segment is shorter than
// the miter reaches (tight zigzags of a wide trail), its quads overlap on the inside and that
// spot shows darker, as a line crossing itself does.
// The edge is anti-aliased with geometry, the same on the software and the GPU renderer: a strip
// about a pixel wide (`edgeFeather`) runs round the opaque core and fades to clear outward.
#pragma once

#include <vector>

#include "engine/render/renderable.hpp"

namespace ls {

class LineRenderer : public ComponentT<LineRenderer, Renderable> {
 public:
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;
  bool loop = false;
  std::vector<Vec3> positions;
  // The soft edge in target pixels: the line's edge fades from its colour to clear over this
  // width, centred on the edge (0: a hard, aliased edge).
  float edgeFeather = 1.0f;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void set_positionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  // Out-of-range indices are ignored (and logged), as the engine it stands in for does.
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& ps) { positions = ps; }
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }

  void Draw(RenderContext& ctx) override;
};

// The stroke's triangles in target pixels (exposed for tests): `points` in pixels, widths in
// pixels per point. With `feather` > 0 the opaque core is feather/2 narrower on each side and a
// strip `feather` wide runs round it, its outer vertices clear: the core's triangles come first,
// then the strips', so a run of opaque core triangles stays one run.
struct StrokeMesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};
void BuildStroke(const std::vector<Vec2>& points, const std::vector<float>& widths,
                 const std::vector<Color>& colors, bool closed, StrokeMesh& out, float feather = 0.0f);

}  // namespace ls
