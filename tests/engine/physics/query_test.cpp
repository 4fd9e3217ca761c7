#include "physics_fixture.hpp"

namespace ls::test {
namespace {

TEST_F(PhysicsTest, OverlapPointAllSortsByZThenCreationOrder) {
  auto& a = Box("a", {0, 0, 0}, {2, 2});
  auto& b = Box("b", {0, 0, -1}, {2, 2});
  auto& c = Box("c", {0, 0, 0}, {2, 2});
  auto& d = Circle("d", {0.5f, 0, 5}, 0.5f);
  d.isTrigger = true;  // triggers are included
  Box("far", {10, 0, -5}, {2, 2});
  auto hits = physics.OverlapPointAll({0.5f, 0.0f});
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0], &b);
  EXPECT_EQ(hits[1], &a);
  EXPECT_EQ(hits[2], &c);
  EXPECT_EQ(hits[3], &d);
  EXPECT_EQ(physics.OverlapPoint({0.5f, 0.0f}), &b);
  EXPECT_TRUE(physics.OverlapPointAll({5, 5}).empty());
  physics.queriesHitTriggers = false;
  EXPECT_EQ(physics.OverlapPointAll({0.5f, 0.0f}).size(), 3u);
  EXPECT_EQ(physics.OverlapCircle({0.5f, 0.0f}, 0.1f), &b);
  EXPECT_EQ(physics.OverlapPoint({5, 5}), nullptr);
}

TEST_F(PhysicsTest, QueriesSeeTransformsMovedSinceTheLastStep) {
  auto& box = Box("box", {0, 0, 0}, {1, 1});
  box.transform().set_position({20, 0, 0});
  EXPECT_EQ(physics.OverlapPoint({20, 0}), &box);
  EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
  box.size = {3, 1};  // field changes reach Box2D too
  EXPECT_EQ(physics.OverlapPoint({21.4f, 0}), &box);
}

TEST_F(PhysicsTest, OverlapCircleCountsTouching) {
  auto& box = Box("box", {0, 0, 0}, {2, 2});  // right edge at x = 1
  auto& ball = Circle("ball", {10, 0, 0}, 1.0f);
  struct Case {
    const char* what;
    Vec2 centre;
    float radius;
    Collider2D* hit;
  };
  const Case cases[] = {
      {"overlapping the box", {1.5f, 0}, 1.0f, &box},
      {"touching the box edge", {2.0f, 0}, 1.0f, &box},
      {"a hair off the box", {2.05f, 0}, 1.0f, nullptr},
      {"touching the ball", {8.0f, 0}, 1.0f, &ball},
      {"a hair off the ball", {7.99f, 0}, 1.0f, nullptr},
      {"inside the ball, tiny", {10.0f, 0.5f}, 0.01f, &ball},
  };
  for (const auto& c : cases) EXPECT_EQ(physics.OverlapCircle(c.centre, c.radius), c.hit) << c.what;
}

TEST_F(PhysicsTest, GravityPullsDynamicBodiesOnly) {
  GameObject& falling = Place("falling", {0, 10, 0});
  falling.AddComponent<BoxCollider2D>();
  auto& rb = falling.AddComponent<Rigidbody2D>();
  GameObject& floaty = Place("floaty", {5, 10, 0});
  floaty.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  GameObject& light = Place("light", {9, 10, 0});
  light.AddComponent<Rigidbody2D>().gravityScale = 0.0f;

  Frames(61);  // the first frame has no delta; then one second of 1/60 s frames: 50 steps of 0.02 s
  EXPECT_EQ(physics.stepCount(), 50);
  // Semi-implicit Euler: after n steps the fall is g dt² n(n+1)/2 = 5.003.
  EXPECT_NEAR(falling.transform().position().y, 10.0f - 9.81f * 0.0004f * 1275.0f, 1e-3f);
  EXPECT_NEAR(rb.velocity.y, -9.81f, 1e-3f);
  EXPECT_FLOAT_EQ(floaty.transform().position().y, 10.0f);
  EXPECT_FLOAT_EQ(light.transform().position().y, 10.0f);
}

TEST_F(PhysicsTest, KinematicVelocityAndDegreesPerSecond) {
  GameObject& o = Place("spinner", {0, 0, 0});
  auto& rb = o.AddComponent<Rigidbody2D>();
  rb.bodyType = RigidbodyType2D::Kinematic;
  rb.velocity = {2, 0};
  rb.angularVelocity = 90.0f;
  for (int i = 0; i < 25; ++i) physics.Simulate(0.02f);  // half a second
  EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(o.transform().eulerAngles().z, 45.0f, 1e-3f);
  EXPECT_NEAR(rb.angularVelocity, 90.0f, 1e-3f);

  rb.MovePosition({3, 4});
  physics.Simulate(0.02f);
  EXPECT_FLOAT_EQ(o.transform().position().x, 3.0f);
  EXPECT_FLOAT_EQ(o.transform().position().y, 4.0f);
  EXPECT_FLOAT_EQ(rb.velocity.x, 2.0f) << "MovePosition leaves the set velocity alone";
}

TEST_F(PhysicsTest, DynamicBodyLandsOnAStaticCollider) {
  Box("floor", {0, 0, 0}, {10, 1});  // top at y = 0.5
  GameObject& crate = Place("crate", {0, 3, 0});
  crate.AddComponent<BoxCollider2D>();
  crate.AddComponent<Rigidbody2D>();
  Frames(180);
  EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.03f);
}

}  // namespace
}  // namespace ls::test

namespace ls::test {
namespace {

TEST_F(PhysicsTest, ChildCollidersRideTheirParentsBody) {
  Box("floor", {0, 0, 0}, {20, 1});  // top at y = 0.5
  // A crate whose only collider is on a child, offset to the right and turned.
  GameObject& crate = Place("crate", {0, 4, 0});
  auto& rb = crate.AddComponent<Rigidbody2D>();
  rb.freezeRotation = true;
  GameObject& side = engine.CreateObject("side", &crate.transform());
  side.transform().set_localPosition({2, 0, 0});
  side.AddComponent<BoxCollider2D>().size = {1, 1};
  EXPECT_EQ(side.GetComponent<BoxCollider2D>()->attachedRigidbody(), &rb);
  Frames(180);
  // The child's box lands on the floor (centre at 1.0), carrying its parent with it.
  EXPECT_NEAR(side.transform().position().y, 1.0f, 0.03f);
  EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.03f);
  EXPECT_EQ(physics.OverlapPoint({2.0f, 1.0f}), side.GetComponent<BoxCollider2D>());
  EXPECT_EQ(physics.OverlapPoint({0.0f, 1.0f}), nullptr);
}

}  // namespace
}  // namespace ls::test

namespace ls::test {
namespace {

TEST_F(PhysicsTest, RestingBodyFallsWhenItsFloorMovesAway) {
  BoxCollider2D& floor = Box("floor", {0, 0, 0}, {4, 1});
  GameObject& crate = Place("crate", {0, 1.2f, 0});
  crate.AddComponent<BoxCollider2D>();
  crate.AddComponent<Rigidbody2D>();
  Frames(150);  // long enough for Box2D to put the crate to sleep
  const float rest = crate.transform().position().y;
  EXPECT_NEAR(rest, 1.0f, 0.03f);
  floor.transform().set_position({0, -10, 0});  // moved by a tween, not by physics
  Frames(30);
  EXPECT_LT(crate.transform().position().y, rest - 0.5f);
}

}  // namespace
}  // namespace ls::test
