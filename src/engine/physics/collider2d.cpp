/*
 * Supplies what the colliders share: a cached shape, point and bounds queries on it, and entry to
 * and exit from the physics world on enable and disable. The cache holds scaled geometry without
 * position or rotation; queries apply the live pose on top, so moving or turning an object
 * rebuilds nothing.
 */
#include "engine/physics/collider2d.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace ls {

const std::string& Collider2D::tag() const { return gameObject().tag; }

geo::Pose Collider2D::pose() const {
  const Transform& t = transform();
  return geo::Pose(t.position().xy(), t.eulerAngles().z * Mathf::Deg2Rad);
}

Vec2 Collider2D::worldScale() const { return transform().lossyScale().xy(); }

const ColliderShape& Collider2D::shape() const {
  const Vec2 scale = worldScale();
  scratch_.clear();
  Signature(scratch_);
  // Fields are public and send no change events, so each call compares their current numbers and
  // the scale with those of the last build.
  if (!built_ || scale != builtScale_ || scratch_ != signature_) {
    // The count is carried across the reset: Physics2D compares it with the version its fixtures
    // came from, and a restart at 0 could hide a change.
    const uint32_t version = shape_.version + 1;
    shape_ = ColliderShape{};
    BuildShape(scale, shape_);
    shape_.version = version;
    signature_ = scratch_;
    builtScale_ = scale;
    built_ = true;
  }
  return shape_;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  const ColliderShape& s = shape();
  // The pose holds no scale, so distances survive the conversion and the already scaled radius
  // fits as it is.
  const Vec2 q = pose().ToLocal(worldPoint);
  if (s.circle) {
    const float r = s.radius + geo::kEdgeEpsilon;
    return (q - s.center).SqrMagnitude() <= r * r;
  }
  return geo::PointInPolygon(s.outline, q);
}

geo::Bounds Collider2D::bounds() const {
  geo::Bounds b;
  if (!isActiveAndEnabled()) return b;
  const ColliderShape& s = shape();
  const geo::Pose p = pose();
  if (s.circle) {
    const Vec2 c = p.ToWorld(s.center);
    b.Encapsulate(c - Vec2{s.radius, s.radius});
    b.Encapsulate(c + Vec2{s.radius, s.radius});
    return b;
  }
  for (Vec2 v : s.outline) b.Encapsulate(p.ToWorld(v));
  if (b.empty) b.Encapsulate(p.position);  // a degenerate shape still sits somewhere
  return b;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The walk starts at the collider's own object. A disabled body is passed over, and an enabled
  // one higher up can still be found.
  for (const Transform* t = &transform(); t != nullptr; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb != nullptr && rb->isActiveAndEnabled())
      return rb;
  return nullptr;
}

void Collider2D::OnEnable() {
  if (auto* physics = engine().GetSystem<Physics2D>()) physics->Add(*this);
}

void Collider2D::OnDisable() {
  if (auto* physics = engine().GetSystem<Physics2D>()) physics->Remove(*this);
}

}  // namespace ls
