// Transform: position, rotation and scale of a GameObject relative to its parent, and the parent /
// child links of the hierarchy. Rotation is kept as Euler angles in degrees; the 2D world matrix
// uses the z angle only (x and y are carried for tweens and flips but do not skew the plane).
// Every GameObject has exactly one Transform (or a subclass such as RectTransform), created with it.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ls {

class Transform : public ComponentT<Transform> {
 public:
  Transform() = default;
  Transform(const Transform& o);
  ~Transform() override = default;

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& other) const;
  Transform* Find(const std::string& path) const;  // "a/b/c" below this transform

  Vec3 localPosition() const { return localPosition_; }
  void set_localPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localEulerAngles() const { return localEuler_; }
  void set_localEulerAngles(Vec3 e) { localEuler_ = e; }
  Vec3 localScale() const { return localScale_; }
  void set_localScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void set_position(Vec3 p);
  // World Euler angles; z sums down the hierarchy, 0..360 like the engine reports them.
  Vec3 eulerAngles() const;
  void set_eulerAngles(Vec3 e);
  Vec3 lossyScale() const;

  Affine2 LocalMatrix() const;
  Affine2 LocalToWorldMatrix() const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorldMatrix().Inverse().Apply(world); }

  bool WantsUpdate() const override { return false; }

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_ = Vec3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace ls
