/*
 * Cuts polygons against a convex outline, one outline edge at a time, interpolating colour and uv
 * at each cut. ClipToConvex keeps what lies inside every edge, while SubtractConvex collects what
 * falls outside each edge in turn. Both pass the remainder of one cut on to the next, and
 * DrawConvex can draw the results as triangle fans.
 */
#include "engine/render/polygon_clip.hpp"

namespace ls {

namespace {

Vertex LerpVertex(const Vertex& a, const Vertex& b, float t) {
  Vertex v;
  v.pos = a.pos + (b.pos - a.pos) * t;
  v.uv = a.uv + (b.uv - a.uv) * t;
  v.color = {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
  return v;
}

// Signed distance-like value: > 0 on the inner side of edge a->b for a clip of winding `sign`.
float Side(Vec2 a, Vec2 b, Vec2 p, float sign) {
  return sign * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x));
}

// Keeps the part of `in` on the inner (keepInside) or outer side of one edge.
void ClipEdge(const VertexPolygon& in, Vec2 a, Vec2 b, float sign, bool keepInside, VertexPolygon& out) {
  // The output is cleared before the input is read, so the two must be different polygons.
  out.clear();
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const Vertex& cur = in[i];
    const Vertex& nxt = in[(i + 1) % n];
    float dc = Side(a, b, cur.pos, sign), dn = Side(a, b, nxt.pos, sign);
    if (!keepInside) {
      dc = -dc;
      dn = -dn;
    }
    if (dc >= 0.0f) out.push_back(cur);
    // The two distances have different signs here, so the divisor is not zero: 3 and -1 put the
    // cut at 3 / 4 of the way to the next vertex.
    if ((dc >= 0.0f) != (dn >= 0.0f)) out.push_back(LerpVertex(cur, nxt, dc / (dc - dn)));
  }
  if (out.size() < 3) out.clear();
}

}  // namespace

// Twice the area, with the sign giving the winding: the square (0,0), (1,0), (1,1), (0,1) gives
// +2, and the reverse order gives -2.
float SignedArea2(const std::vector<Vec2>& poly) {
  float a = 0.0f;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const Vec2 p = poly[i], q = poly[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

float SignedArea2(const VertexPolygon& poly) {
  float a = 0.0f;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const Vec2 p = poly[i].pos, q = poly[(i + 1) % n].pos;
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

VertexPolygon ClipToConvex(const VertexPolygon& poly, const std::vector<Vec2>& clip) {
  if (clip.size() < 3 || poly.size() < 3) return {};
  // The sign lets the outline be wound either way.
  const float sign = SignedArea2(clip) >= 0.0f ? 1.0f : -1.0f;
  VertexPolygon cur = poly, next;
  for (size_t i = 0, n = clip.size(); i < n && !cur.empty(); ++i) {
    ClipEdge(cur, clip[i], clip[(i + 1) % n], sign, true, next);
    cur.swap(next);
  }
  return cur;
}

std::vector<VertexPolygon> SubtractConvex(const VertexPolygon& poly, const std::vector<Vec2>& clip) {
  std::vector<VertexPolygon> pieces;
  if (poly.size() < 3) return pieces;
  if (clip.size() < 3) {
    pieces.push_back(poly);
    return pieces;
  }
  const float sign = SignedArea2(clip) >= 0.0f ? 1.0f : -1.0f;
  VertexPolygon rest = poly, outside, inside;
  for (size_t i = 0, n = clip.size(); i < n && !rest.empty(); ++i) {
    const Vec2 a = clip[i], b = clip[(i + 1) % n];
    // Each piece is cut only from what earlier edges left over, so pieces do not overlap. Taking a
    // centred 1x1 square out of a 3x3 one yields four pieces; the final remainder lies inside the
    // outline and is dropped.
    ClipEdge(rest, a, b, sign, false, outside);
    if (!outside.empty()) pieces.push_back(outside);
    ClipEdge(rest, a, b, sign, true, inside);
    rest.swap(inside);
  }
  return pieces;
}

void DrawConvex(DrawTarget& target, const Texture* texture, const VertexPolygon& poly) {
  if (poly.size() < 3) return;
  std::vector<int> idx;
  idx.reserve((poly.size() - 2) * 3);
  // Five vertices give triangles 0-1-2, 0-2-3 and 0-3-4, which fill the shape properly only if it
  // is convex.
  for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i + 1);
  }
  target.DrawGeometry(texture, poly.data(), static_cast<int>(poly.size()), idx.data(),
                      static_cast<int>(idx.size()));
}

}  // namespace ls
