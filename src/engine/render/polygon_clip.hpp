// Clipping of textured polygons (vertices with colour and uv) against a convex polygon, in any
// 2D space. Sprite masks use it in target pixels: inside = the intersection, outside = the pieces
// of the polygon that lie outside the mask (a convex polygon minus a convex polygon is at most one
// convex piece per mask edge). Colour and uv are interpolated linearly along cut edges, so a cut
// sprite shows exactly the texels it would have shown uncut.
#pragma once

#include <vector>

#include "engine/render/renderable.hpp"

namespace ls {

using VertexPolygon = std::vector<Vertex>;

// Twice the signed area (positive = counter-clockwise in a y-up frame).
float SignedArea2(const std::vector<Vec2>& poly);
float SignedArea2(const VertexPolygon& poly);
// `poly` must be convex; `clip` convex with either winding. Returns the intersection (may be empty).
VertexPolygon ClipToConvex(const VertexPolygon& poly, const std::vector<Vec2>& clip);
// The parts of convex `poly` outside convex `clip`, as convex pieces.
std::vector<VertexPolygon> SubtractConvex(const VertexPolygon& poly, const std::vector<Vec2>& clip);
// Draws a convex polygon as a triangle fan.
void DrawConvex(DrawTarget& target, const Texture* texture, const VertexPolygon& poly);

}  // namespace ls
