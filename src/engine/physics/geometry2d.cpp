/*
 * Answers point and distance questions about polygons and cuts outlines into convex pieces.
 * ConvexDecompose runs the cutting as a chain: Simplify drops useless corners, IsSimple rejects
 * outlines that meet themselves, the winding is made counter-clockwise, EarClip yields triangles,
 * and TryMerge joins them. EarClip and the merging work on indices into one simplified point list,
 * so shared corners compare exactly; the indices become coordinates at the very end.
 */
#include "engine/physics/geometry2d.hpp"

#include <algorithm>

namespace ls::geo {

void Bounds::Encapsulate(Vec2 p) {
  // The first point replaces the zeros in min and max; growing from them would pull the origin
  // into the box.
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

float SignedArea2(const std::vector<Vec2>& poly) {
  float a = 0.0f;
  // The modulo closes the outline from the last corner to the first. A counter-clockwise unit
  // square sums to 2.
  for (size_t i = 0, n = poly.size(); i < n; ++i) a += Cross(poly[i], poly[(i + 1) % n]);
  return a;
}

namespace {

float SqrDistanceToSegment(Vec2 q, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.SqrMagnitude();
  // A segment of zero length would divide by zero; t = 0 measures the distance to its single point
  // instead.
  float t = len2 > 0.0f ? Vec2::Dot(q - a, ab) / len2 : 0.0f;
  t = Mathf::Clamp01(t);
  return (q - (a + ab * t)).SqrMagnitude();
}

}  // namespace

float DistanceToSegment(Vec2 q, Vec2 a, Vec2 b) { return std::sqrt(SqrDistanceToSegment(q, a, b)); }

bool PointInPolygon(const std::vector<Vec2>& poly, Vec2 q) {
  const size_t n = poly.size();
  if (n == 0) return false;
  constexpr float eps2 = kEdgeEpsilon * kEdgeEpsilon;
  // This pass comes before the corner count is checked, so a single point or a two-point line
  // still contains what lies on it.
  for (size_t i = 0; i < n; ++i)
    if (SqrDistanceToSegment(q, poly[i], poly[(i + 1) % n]) <= eps2) return true;
  if (n < 3) return false;
  // Crossing number: the outline itself was handled above, so half-open edges are safe here.
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    // An edge counts when its ends lie on different sides of q's height, with an end exactly at
    // that height counted as below. A corner the ray passes through is thus not counted twice, and
    // a horizontal edge is skipped, which keeps the divisor below from being zero.
    if ((a.y > q.y) != (b.y > q.y)) {
      const float x = a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (q.x < x) inside = !inside;
    }
  }
  return inside;
}

std::vector<Vec2> Simplify(const std::vector<Vec2>& poly) {
  std::vector<Vec2> out;
  for (Vec2 p : poly)
    if (out.empty() || Vec2::Distance(out.back(), p) > kEdgeEpsilon) out.push_back(p);
  while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) <= kEdgeEpsilon) out.pop_back();
  // Remove corners on a straight line with their neighbours until none is left.
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      const Vec2 a = out[(i + out.size() - 1) % out.size()], b = out[i], c = out[(i + 1) % out.size()];
      // Dividing by both edge lengths turns the cross product into the sine of the turn, so the
      // straightness limit does not depend on the polygon's size. The floor prevents a division by
      // zero.
      const float scale = std::max((b - a).Magnitude() * (c - b).Magnitude(), 1e-12f);
      if (std::fabs(Cross(b - a, c - b)) / scale <= 1e-6f) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        // The next corner has slid into this slot and must be tested too. At index 0 the unsigned
        // value wraps round, and the loop's increment brings it back to 0.
        --i;
      }
    }
  }
  return out;
}

namespace {

bool StrictlyInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise triangle; points on its edges count, so a reflex vertex touching the ear
  // blocks it (cutting there would make the remaining outline touch itself).
  return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Expects at least three corners in counter-clockwise order. Each cut removes one corner from the
// ring, so n corners give n - 2 triangles: five corners give three.
std::vector<std::vector<size_t>> EarClip(const std::vector<Vec2>& pts) {
  std::vector<size_t> ring(pts.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
  std::vector<std::vector<size_t>> tris;
  while (ring.size() > 3) {
    bool cut = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      const size_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                   ic = ring[(i + 1) % ring.size()];
      const Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
      if (Cross(b - a, c - b) <= 0.0f) continue;  // reflex or flat: not an ear
      bool blocked = false;
      for (size_t k : ring) {
        if (k == ia || k == ib || k == ic) continue;
        if (StrictlyInTriangle(pts[k], a, b, c)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      tris.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
      break;
    }
    if (!cut) return {};  // self-intersecting outline
  }
  tris.push_back(ring);
  return tris;
}

bool IsConvex(const std::vector<size_t>& piece, const std::vector<Vec2>& pts) {
  const size_t n = piece.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = pts[piece[i]], b = pts[piece[(i + 1) % n]], c = pts[piece[(i + 2) % n]];
    // Straight corners pass, since merging triangles can put three corners in line.
    if (Cross(b - a, c - b) < 0.0f) return false;
  }
  return true;
}

// Joins two pieces along a shared edge when the result stays convex and small enough.
bool TryMerge(const std::vector<size_t>& a, const std::vector<size_t>& b, const std::vector<Vec2>& pts,
              std::vector<size_t>& merged) {
  // The two corners of the shared edge are in both pieces but counted once: two triangles make 3 +
  // 3 - 2 = 4 corners.
  if (a.size() + b.size() - 2 > kMaxPieceVertices) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const size_t u = a[i], v = a[(i + 1) % a.size()];
    for (size_t j = 0; j < b.size(); ++j) {
      // Both pieces run counter-clockwise, so their common edge appears in opposite directions.
      if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
      merged.clear();
      // a from v round to u, then b's corners strictly between u and v.
      for (size_t k = 0; k < a.size(); ++k) merged.push_back(a[(i + 1 + k) % a.size()]);
      // For a = {0, 1, 2} and b = {0, 2, 3} the shared edge is 2-0: a contributes 0, 1, 2 and b
      // adds 3. The list is overwritten even when the convexity test then fails, so callers may
      // use it on true alone.
      for (size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);
      return IsConvex(merged, pts);
    }
  }
  return false;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  // Strictly opposite signs on both segments mean a proper crossing; a zero falls through to the
  // distance tests below.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  // Touching counts too: an outline that meets itself is not simple.
  return DistanceToSegment(c, a, b) <= kEdgeEpsilon || DistanceToSegment(d, a, b) <= kEdgeEpsilon ||
         DistanceToSegment(a, c, d) <= kEdgeEpsilon || DistanceToSegment(b, c, d) <= kEdgeEpsilon;
}

bool IsSimple(const std::vector<Vec2>& pts) {
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
      if (SegmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return false;
    }
  return true;
}

}  // namespace

std::vector<std::vector<Vec2>> ConvexDecompose(const std::vector<Vec2>& poly) {
  std::vector<Vec2> pts = Simplify(poly);
  if (pts.size() < 3 || !IsSimple(pts)) return {};
  // EarClip takes left turns for convex corners, so a clockwise outline would offer it no ears.
  if (SignedArea2(pts) < 0.0f) std::reverse(pts.begin(), pts.end());
  auto pieces = EarClip(pts);
  // Merge neighbours while it keeps them convex: fewer fixtures for the broad phase.
  bool merged = true;
  std::vector<size_t> joined;
  while (merged) {
    merged = false;
    // Erasing a piece shifts the indices, so both loops stop after a merge and the search starts
    // again. Each merge removes one piece, which bounds the repeats.
    for (size_t i = 0; i < pieces.size() && !merged; ++i)
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j)
        if (TryMerge(pieces[i], pieces[j], pts, joined)) {
          pieces[i] = joined;
          pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  std::vector<std::vector<Vec2>> out;
  for (auto& p : pieces) {
    std::vector<Vec2> v;
    for (size_t k : p) v.push_back(pts[k]);
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace ls::geo
