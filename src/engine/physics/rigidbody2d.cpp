/*
 * Enters and leaves the physics world as the component is enabled and disabled, doing nothing when
 * no Physics2D is installed.
 */
#include "engine/physics/rigidbody2d.hpp"

#include <box2d/box2d.h>

#include "engine/core/engine.hpp"
#include "engine/physics/physics2d.hpp"

namespace ls {

Vec2 Rigidbody2D::position() const {
  // While a body exists its position wins over the transform's.
  if (body_ != nullptr) return {body_->GetPosition().x, body_->GetPosition().y};
  return transform().position().xy();
}

void Rigidbody2D::OnEnable() {
  if (auto* physics = engine().GetSystem<Physics2D>()) physics->Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (auto* physics = engine().GetSystem<Physics2D>()) physics->Remove(*this);
}

}  // namespace ls
