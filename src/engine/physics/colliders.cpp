/*
 * Turns each collider's fields into the scaled geometry that Collider2D caches, and lists the same
 * fields as numbers so that the cache can notice edits. Boxes and polygons both end in SetPolygon,
 * while a circle stays analytic.
 */
#include "engine/physics/colliders.hpp"

#include <algorithm>

namespace ls {

namespace {

Vec2 Scaled(Vec2 v, Vec2 s) { return {v.x * s.x, v.y * s.y}; }

void SetPolygon(std::vector<Vec2> outline, ColliderShape& out) {
  // A mirrored scale turns the outline over; keep it counter-clockwise for the pieces.
  if (geo::SignedArea2(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
  // The pieces are cut first, because the next line moves the outline away.
  out.pieces = geo::ConvexDecompose(outline);
  out.outline = std::move(outline);
}

}  // namespace

void BoxCollider2D::Signature(std::vector<float>& out) const {
  out.insert(out.end(), {size.x, size.y, offset.x, offset.y});
}

void BoxCollider2D::BuildShape(Vec2 scale, ColliderShape& out) const {
  const Vec2 h = size * 0.5f;
  std::vector<Vec2> corners{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  // The offset is scaled along with the corner: width 1, offset 1 and scale 2 span x from 1 to 3.
  for (Vec2& c : corners) c = Scaled(c + offset, scale);
  SetPolygon(std::move(corners), out);
}

void CircleCollider2D::Signature(std::vector<float>& out) const {
  out.insert(out.end(), {radius, offset.x, offset.y});
}

void CircleCollider2D::BuildShape(Vec2 scale, ColliderShape& out) const {
  out.circle = true;
  out.center = Scaled(offset, scale);
  // A negative radius counts as 0. Radius 0.5 under scale (2, -3) becomes 1.5.
  out.radius = std::max(radius, 0.0f) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

void PolygonCollider2D::Signature(std::vector<float>& out) const {
  out.insert(out.end(), {offset.x, offset.y});
  // Adding or removing a corner changes the list's length, which also makes the signatures differ.
  for (Vec2 p : points) out.insert(out.end(), {p.x, p.y});
}

void PolygonCollider2D::BuildShape(Vec2 scale, ColliderShape& out) const {
  std::vector<Vec2> outline;
  outline.reserve(points.size());
  for (Vec2 p : points) outline.push_back(Scaled(p + offset, scale));
  SetPolygon(std::move(outline), out);
}

}  // namespace ls
