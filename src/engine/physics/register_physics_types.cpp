/*
 * Registers the physics enum, colliders and rigidbody under string names, with member pointers
 * giving access to their fields. Collider2D goes in before the shapes that name it as their base.
 */
#include "engine/core/type_registry.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics2d.hpp"

namespace ls {

void RegisterPhysicsTypes(TypeRegistry& types) {
  // Collider2D stands for the whole set: if it is found, nothing is registered again.
  if (types.Find("Collider2D") != nullptr) return;  // already installed on this engine
  types.RegisterEnum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                          {"Kinematic", RigidbodyType2D::Kinematic},
                                                          {"Static", RigidbodyType2D::Static}});
  types.Register<Collider2D>("Collider2D")
      .Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset);
  // Each shape lists just its own field; isTrigger and offset belong to the base entry.
  types.Register<BoxCollider2D>("BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size);
  types.Register<CircleCollider2D>("CircleCollider2D")
      .Base<Collider2D>()
      .Field("radius", &CircleCollider2D::radius);
  types.Register<PolygonCollider2D>("PolygonCollider2D")
      .Base<Collider2D>()
      .Field("points", &PolygonCollider2D::points);
  // Only these settings are listed; the body pointer and last-synced values are left out.
  types.Register<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType)
      .Field("velocity", &Rigidbody2D::velocity)
      .Field("angularVelocity", &Rigidbody2D::angularVelocity)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation);
}

}  // namespace ls
