// Star-shaped outlines with random radii are simple but very concave; their convex pieces must
// cover exactly the outline: same area, and every sample point inside the outline lies in one of
// the pieces (away from the outline itself, where both answers are allowed).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/physics/geometry2d.hpp"

namespace ls::test {
namespace {

bool InConvex(const std::vector<Vec2>& piece, Vec2 q) {
  for (size_t i = 0; i < piece.size(); ++i)
    if (geo::Cross(piece[(i + 1) % piece.size()] - piece[i], q - piece[i]) < 0.0f) return false;
  return true;
}

float EdgeDistance(const std::vector<Vec2>& poly, Vec2 q) {
  float d = 1e30f;
  for (size_t i = 0; i < poly.size(); ++i)
    d = std::min(d, geo::DistanceToSegment(q, poly[i], poly[(i + 1) % poly.size()]));
  return d;
}

TEST(DecomposeTest, RandomStarsAreCoveredExactly) {
  Random rng(42);
  for (int shape = 0; shape < 200; ++shape) {
    const int n = rng.Range(3, 40);
    std::vector<Vec2> star;
    for (int i = 0; i < n; ++i) {
      const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
      const float r = rng.Range(0.2f, 3.0f);
      star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    if (shape % 2 == 1) std::reverse(star.begin(), star.end());  // clockwise half the time
    const auto pieces = geo::ConvexDecompose(star);
    ASSERT_FALSE(pieces.empty()) << "shape " << shape;
    float area = 0.0f;
    for (const auto& p : pieces) {
      ASSERT_GE(p.size(), 3u);
      ASSERT_LE(p.size(), geo::kMaxPieceVertices);
      area += 0.5f * geo::SignedArea2(p);
    }
    EXPECT_NEAR(area, 0.5f * std::fabs(geo::SignedArea2(star)), 1e-3f) << "shape " << shape;
    for (int k = 0; k < 200; ++k) {
      const Vec2 q{rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f)};
      if (EdgeDistance(star, q) < 1e-3f) continue;
      bool inPiece = false;
      for (const auto& p : pieces) inPiece = inPiece || InConvex(p, q);
      ASSERT_EQ(geo::PointInPolygon(star, q), inPiece) << "shape " << shape << " at " << q.x << ", " << q.y;
    }
  }
}

}  // namespace
}  // namespace ls::test
