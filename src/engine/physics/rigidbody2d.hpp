// Rigidbody2D: puts the colliders of its object under the physics simulation.
//  - Dynamic: gravity (times gravityScale) and collisions move it.
//  - Kinematic: moves only by its velocity or MovePosition; no gravity; collides only with dynamic
//    bodies, but a trigger on it still reports static colliders (Physics2D tests those itself).
//  - Static: never moves by itself.
// `velocity` is in units per second and `angularVelocity` in degrees per second; they are pushed
// to Box2D before each step when changed and read back after it. Changing `bodyType` takes effect
// at the next step (never inside a Box2D callback). The transform is copied to the body before
// each step, and the body's motion back to the transform after it.
#pragma once

#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class b2Body;

namespace ls {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public ComponentT<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& o)
      : ComponentT(o),
        bodyType(o.bodyType),
        velocity(o.velocity),
        angularVelocity(o.angularVelocity),
        gravityScale(o.gravityScale),
        freezeRotation(o.freezeRotation) {}

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  Vec2 velocity{};
  float angularVelocity = 0.0f;  // degrees per second
  float gravityScale = 1.0f;
  bool freezeRotation = false;

  // Moves the body to `position` during the next step (a kinematic body sweeps there, so its
  // contacts see the motion), ending exactly on it.
  void MovePosition(Vec2 position) { pendingMove_ = position; }
  Vec2 position() const;

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class Physics2D;
  b2Body* body_ = nullptr;
  std::optional<Vec2> pendingMove_;
  // What was last exchanged with Box2D, to tell our own writes from the game's.
  Vec3 syncedPosition_{};
  float syncedAngle_ = 0.0f;
  Vec2 syncedVelocity_{};
  float syncedAngular_ = 0.0f;
};

}  // namespace ls
