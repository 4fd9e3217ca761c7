// The concrete 2D colliders. All sizes are in the object's own units before its scale.
//  - BoxCollider2D: a rectangle of `size` centred on `offset`.
//  - CircleCollider2D: a circle of `radius` at `offset`; its radius grows with the larger of the
//    two scale axes, so a non-uniformly scaled circle stays a circle.
//  - PolygonCollider2D: any simple outline `points` (concave allowed, either winding) moved by
//    `offset`. Point tests use the outline itself; Box2D gets convex pieces cut from it.
#pragma once

#include <vector>

#include "engine/physics/collider2d.hpp"

namespace ls {

class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
 public:
  Vec2 size{1.0f, 1.0f};

 protected:
  void Signature(std::vector<float>& out) const override;
  void BuildShape(Vec2 scale, ColliderShape& out) const override;
};

class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
 public:
  float radius = 0.5f;

 protected:
  void Signature(std::vector<float>& out) const override;
  void BuildShape(Vec2 scale, ColliderShape& out) const override;
};

class PolygonCollider2D : public ComponentT<PolygonCollider2D, Collider2D> {
 public:
  // A unit square until the scene data gives the outline.
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

 protected:
  void Signature(std::vector<float>& out) const override;
  void BuildShape(Vec2 scale, ColliderShape& out) const override;
};

}  // namespace ls
