// Engine types registered by their own modules load from files like any other component.
#include "assets_fixture.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics2d.hpp"

namespace ls::test {
namespace {

// Checks both the loaded field values and that the colliders answer queries, without running a
// frame in between.
TEST_F(AssetsTest, PhysicsComponentsLoadFromAFile) {
  Physics2D& physics = Physics2D::Install(engine);
  Write("scenes/Bin.json", R"({"objects": [
    {"name": "Bin", "tag": "TrashCan", "position": [5, 0],
     "components": [{"type": "BoxCollider2D", "size": [2, 4], "offset": [0, 1], "isTrigger": true}]},
    {"name": "Piece", "components": [
      {"type": "PolygonCollider2D", "points": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]]},
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "velocity": [1, 0]}]}
  ]})");
  LoadResult r = loader->LoadSceneFile("scenes/Bin.json");
  ASSERT_TRUE(r.ok) << r.error;
  auto* box = r.roots[0]->GetComponent<BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->offset, (Vec2{0, 1}));
  // The box is centred at (5, 0) plus its offset (0, 1) and is 4 high, so it spans y from -1 to 3
  // and holds 2.9. Without the offset its top would be at 2 and the point would miss.
  EXPECT_EQ(physics.OverlapPoint({5, 2.9f}), box);
  auto* rb = r.roots[1]->GetComponent<Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->velocity, (Vec2{1, 0}));
  // The point lies within the polygon's bounding square but outside its outline, so a collider
  // that used only bounds or a convex hull would fail here. The next point is in the upright arm.
  EXPECT_EQ(physics.OverlapPoint({1.5f, 1.5f}), nullptr) << "the notch of the L";
  EXPECT_NE(physics.OverlapPoint({0.5f, 1.5f}), nullptr);

  Write("scenes/Bad.json",
        R"({"objects": [{"name": "P", "components": [{"type": "Rigidbody2D", "bodyType": "Floaty"}]}]})");
  engine.log().set_stderrEnabled(false);
  // The whole message is compared, so a new or renamed body type changes the expected list too.
  EXPECT_EQ(loader->LoadSceneFile("scenes/Bad.json").error,
            "assets/scenes/Bad.json: P: field 'bodyType': unknown RigidbodyType2D 'Floaty' (one of Dynamic, "
            "Kinematic, "
            "Static)");
}

}  // namespace
}  // namespace ls::test
