// A headless engine with the physics world installed, and quick ways to place colliders.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/trigger_listener.hpp"

namespace ls::test {

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  // Must stay declared after engine: members are initialised in declaration order, and Install
  // needs a constructed engine.
  Physics2D& physics = Physics2D::Install(engine);

  // Sets position, z rotation in degrees and scale before returning, so Box and Circle add their
  // collider to an object already in place. It adds no collider or body itself.
  GameObject& Place(const std::string& name, Vec3 pos, float degrees = 0.0f, Vec3 scale = Vec3::One()) {
    GameObject& o = engine.CreateObject(name);
    o.transform().set_position(pos);
    o.transform().set_eulerAngles({0, 0, degrees});
    o.transform().set_localScale(scale);
    return o;
  }
  BoxCollider2D& Box(const std::string& name, Vec3 pos, Vec2 size, float degrees = 0.0f,
                     Vec3 scale = Vec3::One()) {
    auto& c = Place(name, pos, degrees, scale).AddComponent<BoxCollider2D>();
    c.size = size;
    return c;
  }
  CircleCollider2D& Circle(const std::string& name, Vec3 pos, float radius) {
    auto& c = Place(name, pos).AddComponent<CircleCollider2D>();
    c.radius = radius;
    return c;
  }
  // Frames are not physics steps: 61 frames give 60 deltas of 1/60 s, because the first has none,
  // and so 50 steps of 0.02 s. Some frames therefore run no step, and tests wait a few frames for
  // trigger calls.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
};

// Records trigger calls as "enter:<other object>" / "exit:<other object>".
class TriggerLog : public ComponentT<TriggerLog>, public TriggerListener {
 public:
  std::vector<std::string> calls;
  void OnTriggerEnter2D(Collider2D& other) override { calls.push_back("enter:" + other.gameObject().name); }
  void OnTriggerExit2D(Collider2D& other) override { calls.push_back("exit:" + other.gameObject().name); }
};

}  // namespace ls::test
