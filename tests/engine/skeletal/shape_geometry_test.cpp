/*
 * Checks the shape geometry by area and index counts instead of exact triangles, so another valid
 * triangulation also passes. A table of polygons with known areas runs through Triangulate and
 * SignedArea, and a square through Stroke; TriangleArea measures the resulting triangles in both
 * tests.
 */
#include "engine/skeletal/shape_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace ls {
namespace {

// Sums half the absolute cross product of each index triple, so winding does not matter and
// overlapping triangles count twice. That makes overlaps show up as excess area.
float TriangleArea(const std::vector<Vec2>& p, const std::vector<int>& tris) {
  float a = 0.0f;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vec2 u = p[static_cast<size_t>(tris[i])], v = p[static_cast<size_t>(tris[i + 1])],
               w = p[static_cast<size_t>(tris[i + 2])];
    a += std::fabs((v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x)) * 0.5f;
  }
  return a;
}

struct ShapeCase {
  const char* label;
  std::vector<Vec2> points;
  float area;
};

class Triangulation : public ::testing::TestWithParam<ShapeCase> {};

// Ear clipping covers the polygon exactly once: the triangles add up to its area, n-2 of them.
TEST_P(Triangulation, CoversThePolygonOnce) {
  const ShapeCase& c = GetParam();
  const std::vector<int> tris = shape::Triangulate(c.points);
  ASSERT_EQ(tris.size(), 3 * (c.points.size() - 2)) << c.label;
  EXPECT_NEAR(TriangleArea(c.points, tris), c.area, 1e-3f * std::max(1.0f, c.area)) << c.label;
  // The sign depends on the winding, and the table holds both windings, hence the absolute value.
  EXPECT_NEAR(std::fabs(shape::SignedArea(c.points)), c.area, 1e-3f * std::max(1.0f, c.area));
}

// Expected areas are worked out by hand. The comb is a 5 by 1 base plus three 1 by 2 teeth, 5 + 6
// = 11. The ellipse uses the area of its inscribed 64-gon, 16 * sin(2 pi / 64), about 1.568, not
// the smooth curve's 1.571.
INSTANTIATE_TEST_SUITE_P(
    Table, Triangulation,
    ::testing::Values(
        ShapeCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f},
        ShapeCase{"clockwise square", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1.0f},
        ShapeCase{"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f},
        ShapeCase{
            "comb",
            {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
            11.0f},
        ShapeCase{"rounded rect", shape::RoundedRect(2, 1, 0.25f, 8), 2.0f - (4.0f - 3.14159265f) * 0.0625f},
        ShapeCase{"ellipse", shape::Ellipse(2, 1, 64),
                  3.14159265f * 0.5f * 64 / (2 * 3.14159265f) * std::sin(2 * 3.14159265f / 64)}),
    [](const auto& p) {
      std::string n = p.param.label;
      // GoogleTest allows no spaces in test names: "L shape" becomes "L_shape".
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(Stroke, RingLiesOutsideTheShapeWithTheGivenWidth) {
  const std::vector<Vec2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::vector<Vec2> pts;
  std::vector<int> tris;
  shape::Stroke(square, 0.1f, pts, tris);
  // Four inner points and four outer ones; each of the 4 edges gets two triangles, 4 * 2 * 3 = 24
  // indices. Point 4 is the outer partner of corner 0.
  ASSERT_EQ(pts.size(), 8u);
  EXPECT_EQ(tris.size(), 24u);
  // Mitred corners: the outer ring is the square grown by the width on every side.
  EXPECT_NEAR(TriangleArea(pts, tris), 2.2f * 2.2f - 4.0f, 1e-4f);
  EXPECT_NEAR(pts[4].x, -1.1f, 1e-5f);
  EXPECT_NEAR(pts[4].y, -1.1f, 1e-5f);
  // The vectors still hold the first ring, so this also checks that old indices are dropped.
  shape::Stroke(square, 0.0f, pts, tris);
  EXPECT_TRUE(tris.empty());
}

}  // namespace
}  // namespace ls
