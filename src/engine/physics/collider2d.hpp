// Collider2D: the base of the 2D colliders (box, circle, polygon). A collider is a shape on its
// object, placed by the transform's world position, z rotation and lossy scale (the offset is in
// the object's own, scaled frame). While active and enabled it is in the Physics2D world: point
// and circle queries find it and triggers report it; without a Rigidbody2D on its object it is
// static. `OverlapPoint` and `bounds` read the transform as it is now, so they are exact even
// between physics steps; points on the outline count as inside. `bounds` is empty while the
// collider is disabled or its object inactive. The object's tag is `gameObject().tag`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/physics/geometry2d.hpp"

namespace ls {

class Rigidbody2D;
struct ColliderSlot;

// A collider's geometry in its scaled, unrotated frame around the transform's position.
struct ColliderShape {
  bool circle = false;
  Vec2 center{};                          // circle
  float radius = 0.0f;                    // circle
  std::vector<Vec2> outline;              // polygon outline for the exact point test
  std::vector<std::vector<Vec2>> pieces;  // convex pieces (<= 8 corners) for Box2D
  uint32_t version = 0;                   // bumps whenever the geometry is rebuilt
};

class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& o) : Component(o), isTrigger(o.isTrigger), offset(o.offset) {}
  ~Collider2D() override = default;

  bool isTrigger = false;
  Vec2 offset{};

  const std::string& tag() const;
  bool CompareTag(const std::string& t) const { return tag() == t; }
  // World AABB of the shape; empty when disabled or inactive.
  geo::Bounds bounds() const;
  // Whether this one collider contains the world point (its outline counts as inside).
  bool OverlapPoint(Vec2 worldPoint) const;
  // The Rigidbody2D on this object or the nearest parent, enabled and active; null when static.
  Rigidbody2D* attachedRigidbody() const;

  geo::Pose pose() const;
  Vec2 worldScale() const;
  // Current geometry; rebuilt when a field or the lossy scale changed since the last call.
  const ColliderShape& shape() const;
  // Order of first registration with the physics world (ties in query order go to the older).
  uint64_t creationOrder() const { return order_; }

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 protected:
  // The collider's fields as numbers, so a change can be noticed without callbacks.
  virtual void Signature(std::vector<float>& out) const = 0;
  virtual void BuildShape(Vec2 scale, ColliderShape& out) const = 0;

 private:
  friend class Physics2D;
  mutable ColliderShape shape_;
  mutable std::vector<float> signature_;
  mutable std::vector<float> scratch_;
  mutable Vec2 builtScale_{};
  mutable bool built_ = false;
  uint64_t order_ = 0;
  ColliderSlot* slot_ = nullptr;
};

}  // namespace ls
