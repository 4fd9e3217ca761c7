/*
 * Builds outlines as point lists and turns them into triangle indices, for fills (Triangulate) and
 * for borders (Stroke). RoundedRect and Ellipse return closed outlines centred on the origin,
 * counterclockwise with y up, without repeating the first point at the end. Triangulate and Stroke
 * accept either winding, because both read it from the sign of SignedArea.
 */
#include "engine/skeletal/shape_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace ls::shape {
namespace {

// Twice the signed area of abc: positive when c lies to the left of the line from a to b.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Needs a counterclockwise triangle; points on an edge count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

Vec2 Normalized(Vec2 v) {
  const float m = v.Magnitude();
  return m > 0.0f ? v / m : Vec2{};
}

}  // namespace

std::vector<Vec2> RoundedRect(float w, float h, float r, int cornerSegments) {
  const float hw = w * 0.5f, hh = h * 0.5f;
  // Keeps opposite arcs from overlapping: a 10 x 4 box with r = 3 gets 2. Width and height must
  // not be negative, as clamp needs an upper bound of at least 0.
  r = std::clamp(r, 0.0f, std::min(hw, hh));
  if (r <= 0.0f) return {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  std::vector<Vec2> pts;
  const Vec2 centres[4] = {{hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
  for (int c = 0; c < 4; ++c) {
    const float start = -90.0f + 90.0f * static_cast<float>(c);
    // Both ends of each arc are included, so 3 segments give 16 points in all. cornerSegments is a
    // divisor and must be at least 1.
    for (int i = 0; i <= cornerSegments; ++i) {
      const float a =
          (start + 90.0f * static_cast<float>(i) / static_cast<float>(cornerSegments)) * Mathf::Deg2Rad;
      pts.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
    }
  }
  return pts;
}

std::vector<Vec2> Ellipse(float w, float h, int segments) {
  std::vector<Vec2> pts;
  segments = std::max(segments, 3);
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back({0.5f * w * std::cos(a), 0.5f * h * std::sin(a)});
  }
  return pts;
}

// Shoelace sum: positive for counterclockwise outlines, 0 for an empty list.
float SignedArea(const std::vector<Vec2>& pts) {
  float a = 0.0f;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    const Vec2 p = pts[i], q = pts[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return 0.5f * a;
}

// Ear clipping: cuts off a convex corner whose triangle holds no other vertex, then starts again
// on the rest. A square gives (3,0,1) and (1,2,3). The indices refer to pts in its original order,
// even when the walk is reversed.
std::vector<int> Triangulate(const std::vector<Vec2>& pts) {
  std::vector<int> tris;
  const int n = static_cast<int>(pts.size());
  const float area = SignedArea(pts);
  if (n < 3 || std::fabs(area) < 1e-9f) return tris;
  std::vector<int> idx(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = area > 0.0f ? i : n - 1 - i;  // make it CCW
  auto P = [&](int k) { return pts[static_cast<size_t>(idx[static_cast<size_t>(k)])]; };
  int guard = 0;
  while (idx.size() > 3 && guard++ < 4 * n * n) {
    const int m = static_cast<int>(idx.size());
    bool clipped = false;
    for (int i = 0; i < m; ++i) {
      const int ip = (i + m - 1) % m, in = (i + 1) % m;
      const Vec2 a = P(ip), b = P(i), c = P(in);
      if (Cross(a, b, c) <= 0.0f) continue;  // reflex or flat corner
      bool empty = true;
      for (int j = 0; j < m && empty; ++j)
        if (j != ip && j != i && j != in && InTriangle(P(j), a, b, c)) empty = false;
      if (!empty) continue;
      tris.insert(tris.end(),
                  {idx[static_cast<size_t>(ip)], idx[static_cast<size_t>(i)], idx[static_cast<size_t>(in)]});
      idx.erase(idx.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) {
      // Self-touching or collinear leftovers: drop a flat vertex rather than loop forever.
      idx.erase(idx.begin());
    }
  }
  if (idx.size() == 3) tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
  return tris;
}

// Writes the original points, then n outer ones, so outer point i is at n + i. pts must not be the
// same vector as outPts, which is cleared first.
void Stroke(const std::vector<Vec2>& pts, float width, std::vector<Vec2>& outPts, std::vector<int>& outTris) {
  outPts.clear();
  outTris.clear();
  const int n = static_cast<int>(pts.size());
  if (n < 3 || width <= 0.0f) return;
  const float sign = SignedArea(pts) >= 0.0f ? 1.0f : -1.0f;  // outward normal side
  std::vector<Vec2> outer(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Vec2 p = pts[static_cast<size_t>((i + n - 1) % n)], c = pts[static_cast<size_t>(i)],
               q = pts[static_cast<size_t>((i + 1) % n)];
    const Vec2 e0 = Normalized(c - p), e1 = Normalized(q - c);
    const Vec2 n0 = Vec2{e0.y, -e0.x} * sign, n1 = Vec2{e1.y, -e1.x} * sign;
    Vec2 m = Normalized(n0 + n1);
    // The two normals cancel where the outline doubles back, leaving no direction to normalise.
    if (m.SqrMagnitude() == 0.0f) m = n1;
    // Miter length, limited so sharp corners do not spike.
    const float cosHalf = std::max(Vec2::Dot(m, n1), 0.35f);
    // A right angle has cosHalf of about 0.707, moving the corner 1.41 widths; the 0.35 floor caps
    // this at about 2.86.
    outer[static_cast<size_t>(i)] = c + m * (width / cosHalf);
  }
  outPts = pts;
  outPts.insert(outPts.end(), outer.begin(), outer.end());
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // Two triangles per edge, and j wraps to close the ring: with n = 4, the last edge gives
    // (3,7,4) and (3,4,0).
    outTris.insert(outTris.end(), {i, n + i, n + j, i, n + j, j});
  }
}

}  // namespace ls::shape
