#include <cmath>

#include "physics_fixture.hpp"

namespace ls::test {
namespace {

struct PointCase {
  const char* what;
  Vec2 point;
  bool inside;
};

TEST_F(PhysicsTest, BoxPointTestHonoursRotationScaleAndOffset) {
  // A 2x1 box scaled x2 on its own x axis (4x1), turned 90° about (10, 0): it spans x 9.5..10.5,
  // y -2..2. The offset (0.5, 0) is in the scaled frame, so it moves the box 1 unit up the world y.
  BoxCollider2D& box = Box("box", {10, 0, 0}, {2, 1}, 90.0f, {2, 1, 1});
  box.offset = {0.5f, 0.0f};
  const PointCase cases[] = {
      {"centre", {10.0f, 1.0f}, true},
      {"top edge exactly", {10.0f, 3.0f}, true},
      {"bottom edge exactly", {10.0f, -1.0f}, true},
      {"side edge exactly", {10.5f, 0.0f}, true},
      {"corner exactly", {9.5f, 3.0f}, true},
      {"just past the top", {10.0f, 3.001f}, false},
      {"just past the side", {10.501f, 0.0f}, false},
      {"where the unrotated box would be", {12.0f, 0.0f}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(box.OverlapPoint(c.point), c.inside) << c.what;
}

TEST_F(PhysicsTest, CircleRadiusFollowsTheLargerScaleAxis) {
  CircleCollider2D& c = Circle("c", {0, 0, 0}, 1.0f);
  c.transform().set_localScale({1.0f, 3.0f, 1.0f});
  c.offset = {0.0f, 1.0f};                     // scaled to 3 units up
  EXPECT_TRUE(c.OverlapPoint({0.0f, 6.0f}));   // exactly on the edge (centre 3, radius 3)
  EXPECT_TRUE(c.OverlapPoint({-3.0f, 3.0f}));  // a circle, not an ellipse
  EXPECT_FALSE(c.OverlapPoint({0.0f, 6.01f}));
  EXPECT_FALSE(c.OverlapPoint({0.0f, -0.01f}));
}

TEST_F(PhysicsTest, ConcavePolygonPointTestUsesTheRealOutline) {
  // An L: the notch (1..2, 1..2) is outside although it is inside the convex hull.
  auto& poly = Place("L", {0, 0, 0}).AddComponent<PolygonCollider2D>();
  poly.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  const PointCase cases[] = {
      {"foot", {1.5f, 0.5f}, true},
      {"upright", {0.5f, 1.5f}, true},
      {"inside the notch", {1.5f, 1.5f}, false},
      {"reflex corner", {1.0f, 1.0f}, true},
      {"inner edge", {1.5f, 1.0f}, true},
      {"outer corner", {2.0f, 0.0f}, true},
      {"outside", {-0.1f, 1.0f}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(poly.OverlapPoint(c.point), c.inside) << c.what;

  // Mirrored and turned: the same outline, mapped through the transform.
  poly.transform().set_localScale({-1.0f, 1.0f, 1.0f});
  poly.transform().set_eulerAngles({0, 0, 180.0f});  // (x, y) -> (x, -y) overall
  EXPECT_TRUE(poly.OverlapPoint({1.5f, -0.5f}));
  EXPECT_FALSE(poly.OverlapPoint({1.5f, -1.5f}));
  EXPECT_TRUE(poly.OverlapPoint({1.5f, -1.0f}));
  // The world query finds it through the Box2D pieces cut from the outline.
  EXPECT_EQ(physics.OverlapPoint({0.5f, -1.5f}), &poly);
  EXPECT_EQ(physics.OverlapPoint({1.5f, -1.5f}), nullptr);
}

TEST_F(PhysicsTest, ConvexDecompositionCoversTheOutline) {
  // A comb with three teeth: concave, 12 corners, wound clockwise.
  std::vector<Vec2> comb{{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3},
                         {3, 3}, {3, 1}, {4, 1}, {4, 3}, {5, 3}, {5, 0}};
  auto pieces = geo::ConvexDecompose(comb);
  ASSERT_FALSE(pieces.empty());
  float area = 0.0f;
  for (const auto& p : pieces) {
    EXPECT_LE(p.size(), geo::kMaxPieceVertices);
    EXPECT_GT(geo::SignedArea2(p), 0.0f);
    for (size_t i = 0; i < p.size(); ++i) {
      const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
      EXPECT_GE(geo::Cross(b - a, c - b), 0.0f) << "piece not convex";
    }
    area += 0.5f * geo::SignedArea2(p);
  }
  EXPECT_NEAR(area, 5.0f + 3 * 2.0f, 1e-4f);
  // A bow tie has no ear to cut: rejected rather than covered wrongly.
  EXPECT_TRUE(geo::ConvexDecompose({{0, 0}, {2, 2}, {2, 0}, {0, 2}}).empty());
}

TEST_F(PhysicsTest, BoundsAreTheWorldBoxAndEmptyWhenOff) {
  BoxCollider2D& box = Box("box", {1, 2, 0}, {2, 2}, 45.0f);
  geo::Bounds b = box.bounds();
  const float h = std::sqrt(2.0f);
  EXPECT_FALSE(b.empty);
  EXPECT_NEAR(b.min.x, 1 - h, 1e-5f);
  EXPECT_NEAR(b.max.y, 2 + h, 1e-5f);
  EXPECT_NEAR(b.size().x, 2 * h, 1e-5f);

  CircleCollider2D& c = Circle("c", {0, 0, 0}, 0.5f);
  c.offset = {1, 0};
  EXPECT_NEAR(c.bounds().center().x, 1.0f, 1e-6f);
  EXPECT_NEAR(c.bounds().size().y, 1.0f, 1e-6f);

  box.set_enabled(false);
  EXPECT_TRUE(box.bounds().empty);
  box.set_enabled(true);
  box.gameObject().SetActive(false);
  EXPECT_TRUE(box.bounds().empty);
  EXPECT_EQ(physics.OverlapPoint({1, 2}), nullptr) << "an inactive collider leaves the world";
  box.gameObject().SetActive(true);
  EXPECT_EQ(physics.OverlapPoint({1, 2}), &box);
}

}  // namespace
}  // namespace ls::test
