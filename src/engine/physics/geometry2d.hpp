// Plane geometry the 2D colliders share: a collider's pose (world position, rotation, lossy scale),
// axis-aligned bounds, an exact point-in-polygon test that counts the outline as inside, and ear
// clipping that cuts any simple polygon (concave allowed, either winding) into triangles, which
// are then merged into convex pieces of at most kMaxPieceVertices corners for Box2D.
#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace ls::geo {

// Points closer than this to an outline count as on it (rotation by 90° leaves ~1e-7 of rounding).
constexpr float kEdgeEpsilon = 1e-5f;
// Box2D polygons hold at most 8 vertices.
constexpr size_t kMaxPieceVertices = 8;

inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Where a collider sits: the shape is scaled in its own frame, then rotated, then moved.
struct Pose {
  Vec2 position{};
  float angle = 0.0f;  // radians
  float cs = 1.0f;
  float sn = 0.0f;

  Pose() = default;
  Pose(Vec2 p, float radians) : position(p), angle(radians), cs(std::cos(radians)), sn(std::sin(radians)) {}
  Vec2 ToWorld(Vec2 local) const {
    return {position.x + cs * local.x - sn * local.y, position.y + sn * local.x + cs * local.y};
  }
  Vec2 ToLocal(Vec2 world) const {
    const Vec2 d = world - position;
    return {cs * d.x + sn * d.y, -sn * d.x + cs * d.y};
  }
};

// Axis-aligned box in world units; `empty` for a disabled collider (then min = max = 0).
struct Bounds {
  Vec2 min{};
  Vec2 max{};
  bool empty = true;

  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  Vec2 extents() const { return size() * 0.5f; }
  bool Contains(Vec2 p) const {
    return !empty && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  void Encapsulate(Vec2 p);
};

// Twice the signed area: positive for counter-clockwise outlines.
float SignedArea2(const std::vector<Vec2>& poly);
// True when q is inside the polygon or within kEdgeEpsilon of its outline.
bool PointInPolygon(const std::vector<Vec2>& poly, Vec2 q);
float DistanceToSegment(Vec2 q, Vec2 a, Vec2 b);
// Drops repeated and collinear corners; the result may have fewer than three points.
std::vector<Vec2> Simplify(const std::vector<Vec2>& poly);
// Convex counter-clockwise pieces covering a simple polygon. Empty when the outline is degenerate
// or not simple (no ear can be cut).
std::vector<std::vector<Vec2>> ConvexDecompose(const std::vector<Vec2>& poly);

}  // namespace ls::geo
