// Geometry for flat shape attachments, computed once at load time: outlines of rounded
// rectangles and ellipses, ear-clipping triangulation of simple polygons (convex or not), and the
// quad ring of an outline stroke.
#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace ls::shape {

// Counter-clockwise outline of a w×h rectangle centred on the origin with corner radius r
// (clamped to half the shorter side); r = 0 gives the four corners.
std::vector<Vec2> RoundedRect(float w, float h, float r, int cornerSegments = 6);
std::vector<Vec2> Ellipse(float w, float h, int segments);
// Signed area (positive when counter-clockwise).
float SignedArea(const std::vector<Vec2>& pts);
// Triangle indices covering a simple polygon; empty when it is degenerate (fewer than 3 points
// or zero area). Clockwise input is accepted.
std::vector<int> Triangulate(const std::vector<Vec2>& pts);
// A ring `width` wide outside the polygon: points [inner 0..n-1, outer 0..n-1] and its triangles.
void Stroke(const std::vector<Vec2>& pts, float width, std::vector<Vec2>& outPts, std::vector<int>& outTris);

}  // namespace ls::shape
