/*
 * Stores only local position, Euler angles and scale, and computes world values on demand by
 * walking up the parent links, so moving an ancestor leaves nothing to refresh. Each link is held
 * twice, as parent_ and as an entry in the parent's children_, and both must change together. The
 * world setters convert back to local values through the current parent.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/game_object.hpp"

namespace ls {

namespace {
// fmod keeps the sign of its input, so -30 stays -30 and is lifted to 330, while 725 gives 5.
float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0.0f) r += 360.0f;
  return r;
}
}  // namespace

// A copied transform starts detached; GameObject::Clone rebuilds the links of the copied tree.
Transform::Transform(const Transform& o)
    : ComponentT<Transform>(o), localPosition_(o.localPosition_), localEuler_(o.localEuler_),
      localScale_(o.localScale_) {}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& c = parent_->children_;
  c.erase(std::find(c.begin(), c.end(), this));
  // Clamped after the erase, so the index counts the siblings without this one: among three
  // children, 2 or more means last. SetAsLastSibling relies on this with its large index.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  auto& c = parent_->children_;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  parent_ = nullptr;
}

// The walk starts at this transform, so it counts as its own child; SetParent thereby also refuses
// to parent a transform to itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
  // World values and the active state must be read while the old parent chain is intact; after the
  // relink they would come from the new parent.
  const Vec3 wp = position();
  const Vec3 we = eulerAngles();
  const Vec3 ws = lossyScale();
  const bool wasActive = gameObject().activeInHierarchy();
  DetachFromParent();
  if (parent != nullptr) {
    parent_ = parent;
    parent->children_.push_back(this);
  }
  gameObject().OnParentChanged();
  if (worldPositionStays) {
    set_position(wp);
    set_eulerAngles(we);
    // Divides out the new parent's scale: a world scale of 6 under a parent scale of 2 stores 3.
    // An axis the parent scales to 0 cannot be divided, so it keeps the world value.
    const Vec3 ps = parent_ != nullptr ? parent_->lossyScale() : Vec3::One();
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                   ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  gameObject().PropagateActiveChange(wasActive);
}

// Descends one level per name, taking the first match without backtracking: with two children
// named a, "a/b" searches only the first. Empty parts are skipped, so an empty path returns this
// transform.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    if (next == nullptr) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

Affine2 Transform::LocalMatrix() const {
  return Affine2::TRS(localPosition_.xy(), localEuler_.z, {localScale_.x, localScale_.y});
}

Affine2 Transform::LocalToWorldMatrix() const {
  Affine2 m = LocalMatrix();
  // Ancestors multiply from the left, so a point passes through the local matrix first and the
  // root's last.
  for (const Transform* p = parent_; p != nullptr; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  if (parent_ == nullptr) return localPosition_;
  const Vec2 p = parent_->LocalToWorldMatrix().Apply(localPosition_.xy());
  // The matrix is 2D, so z is a plain sum of local offsets, untouched by scale or rotation.
  float z = localPosition_.z;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) z += t->localPosition_.z;
  return {p.x, p.y, z};
}

void Transform::set_position(Vec3 p) {
  if (parent_ == nullptr) {
    localPosition_ = p;
    return;
  }
  const Vec2 l = parent_->LocalToWorldMatrix().Inverse().Apply(p.xy());
  const float pz = parent_->position().z;
  localPosition_ = {l.x, l.y, p.z - pz};
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler_;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
    e.x += t->localEuler_.x;
    e.y += t->localEuler_.y;
    e.z += t->localEuler_.z;
  }
  return {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
}

// The stored angle may leave 0..360: world 10 under a parent at 350 stores -340, which eulerAngles
// reads back as 10.
void Transform::set_eulerAngles(Vec3 e) {
  Vec3 pe{};
  if (parent_ != nullptr) pe = parent_->eulerAngles();
  localEuler_ = {e.x - pe.x, e.y - pe.y, e.z - pe.z};
}

// A product per axis that ignores rotation, so it is only approximate when a rotated child sits
// under a non-uniform scale.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
    s.x *= t->localScale_.x;
    s.y *= t->localScale_.y;
    s.z *= t->localScale_.z;
  }
  return s;
}

}  // namespace ls
