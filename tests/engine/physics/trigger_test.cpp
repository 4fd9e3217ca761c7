#include "physics_fixture.hpp"

namespace ls::test {
namespace {

using Calls = std::vector<std::string>;

TEST_F(PhysicsTest, KinematicTriggerMeetsStaticCollider) {
  // The dragged piece: a kinematic body with a trigger, moved by its transform.
  GameObject& piece = Place("piece", {-5, 0, 0});
  auto& pieceCol = piece.AddComponent<BoxCollider2D>();
  pieceCol.isTrigger = true;
  piece.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& pieceLog = piece.AddComponent<TriggerLog>();
  // The bin: a plain static collider tagged for the game to recognise.
  BoxCollider2D& bin = Box("bin", {0, 0, 0}, {2, 2});
  bin.gameObject().tag = "TrashCan";
  auto& binLog = bin.gameObject().AddComponent<TriggerLog>();
  binLog.set_enabled(false);  // disabled behaviours hear triggers too

  Frames(3);
  EXPECT_TRUE(pieceLog.calls.empty());
  piece.transform().set_position({0.5f, 0, 0});
  Frames(3);
  EXPECT_EQ(pieceLog.calls, (Calls{"enter:bin"}));
  EXPECT_EQ(binLog.calls, (Calls{"enter:piece"}));
  piece.transform().set_position({-5, 0, 0});
  Frames(3);
  EXPECT_EQ(pieceLog.calls, (Calls{"enter:bin", "exit:bin"}));
  EXPECT_EQ(binLog.calls, (Calls{"enter:piece", "exit:piece"}));
}

// The piece changes its own body inside the callback, as the trash step does: that is safe
// because calls come after the Box2D step, never inside it.
class BecomeDynamic : public ComponentT<BecomeDynamic>, public TriggerListener {
 public:
  int hits = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    if (!other.CompareTag("TrashCan")) return;
    ++hits;
    gameObject().GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Dynamic;
    gameObject().GetComponent<Collider2D>()->isTrigger = false;
  }
};

TEST_F(PhysicsTest, TriggerCallbackMayChangeTheBody) {
  BoxCollider2D& binTrigger = Box("binTrigger", {0, 0, 0}, {4, 4});
  binTrigger.isTrigger = true;
  binTrigger.gameObject().tag = "TrashCan";
  Box("binFloor", {0, -3, 0}, {6, 1});  // top at y = -2.5
  GameObject& piece = Place("piece", {0, 1, 0});
  piece.AddComponent<BoxCollider2D>().isTrigger = true;
  piece.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& b = piece.AddComponent<BecomeDynamic>();
  Frames(120);
  EXPECT_EQ(b.hits, 1);
  // It fell under gravity onto the floor, still inside the bin's trigger (no exit, no re-entry).
  EXPECT_NEAR(piece.transform().position().y, -2.0f, 0.05f);
}

TEST_F(PhysicsTest, DynamicBodyFallsThroughStaticTrigger) {
  BoxCollider2D& zone = Box("zone", {0, 0, 0}, {4, 1});
  zone.isTrigger = true;
  auto& zoneLog = zone.gameObject().AddComponent<TriggerLog>();
  GameObject& ball = Place("ball", {0, 3, 0});
  ball.AddComponent<CircleCollider2D>().radius = 0.25f;
  ball.AddComponent<Rigidbody2D>();
  auto& ballLog = ball.AddComponent<TriggerLog>();
  Frames(120);  // falls through the zone and out below it
  EXPECT_EQ(zoneLog.calls, (Calls{"enter:ball", "exit:ball"}));
  EXPECT_EQ(ballLog.calls, (Calls{"enter:zone", "exit:zone"}));
  EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, NoTriggerBetweenTwoStaticColliders) {
  BoxCollider2D& a = Box("a", {0, 0, 0}, {2, 2});
  a.isTrigger = true;
  auto& log = a.gameObject().AddComponent<TriggerLog>();
  Box("b", {0.5f, 0, 0}, {2, 2});
  Frames(5);
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(PhysicsTest, DisablingAColliderSendsExit) {
  GameObject& piece = Place("piece", {0, 0, 0});
  piece.AddComponent<CircleCollider2D>().isTrigger = true;
  piece.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& log = piece.AddComponent<TriggerLog>();
  BoxCollider2D& wall = Box("wall", {0.5f, 0, 0}, {1, 1});
  Frames(3);
  wall.set_enabled(false);
  Frames(3);
  EXPECT_EQ(log.calls, (Calls{"enter:wall", "exit:wall"}));
  // Destroying the other side ends the pair without a call on a freed collider.
  wall.set_enabled(true);
  Frames(3);
  engine.Destroy(wall.gameObject());
  Frames(3);
  EXPECT_EQ(log.calls, (Calls{"enter:wall", "exit:wall", "enter:wall"}));
}

TEST_F(PhysicsTest, TemplateCopiesJoinTheWorld) {
  BoxCollider2D& tmpl = Box("tmpl", {0, 0, 0}, {2, 2});
  tmpl.isTrigger = true;
  GameObject& copy = engine.Instantiate(tmpl.gameObject(), {10, 0, 0}, {});
  auto* col = copy.GetComponent<BoxCollider2D>();
  ASSERT_NE(col, nullptr);
  EXPECT_TRUE(col->isTrigger);
  EXPECT_GT(col->creationOrder(), tmpl.creationOrder());
  EXPECT_EQ(physics.OverlapPoint({10.9f, 0}), col);
  EXPECT_EQ(physics.colliderCount(), 2u);
}

}  // namespace
}  // namespace ls::test

namespace ls::test {
namespace {

TEST_F(PhysicsTest, TriggerCallsReachBodiesAndColliders) {
  // Trigger side: the trigger sits on a child of a kinematic body; both objects hear it.
  GameObject& tool = Place("tool", {0, 0, 0});
  tool.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& toolLog = tool.AddComponent<TriggerLog>();
  GameObject& tip = engine.CreateObject("tip", &tool.transform());
  tip.AddComponent<CircleCollider2D>().isTrigger = true;
  auto& tipLog = tip.AddComponent<TriggerLog>();
  // Other side with a body on its parent: the call goes to the body's object only.
  GameObject& cart = Place("cart", {0, 0, 0});
  cart.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& cartLog = cart.AddComponent<TriggerLog>();
  GameObject& wheel = engine.CreateObject("wheel", &cart.transform());
  wheel.AddComponent<BoxCollider2D>();
  auto& wheelLog = wheel.AddComponent<TriggerLog>();
  // Two overlapping triggers make one pair, not two.
  BoxCollider2D& zone = Box("zone", {0, 0, 0}, {3, 3});
  zone.isTrigger = true;
  auto& zoneLog = zone.gameObject().AddComponent<TriggerLog>();

  Frames(3);
  EXPECT_EQ(tipLog.calls, (Calls{"enter:wheel", "enter:zone"}));
  EXPECT_EQ(toolLog.calls, (Calls{"enter:wheel", "enter:zone"}));
  EXPECT_EQ(cartLog.calls, (Calls{"enter:tip", "enter:zone"}));
  EXPECT_TRUE(wheelLog.calls.empty());
  EXPECT_EQ(zoneLog.calls, (Calls{"enter:tip", "enter:wheel"}));
}

}  // namespace
}  // namespace ls::test
