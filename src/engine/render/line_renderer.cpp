#include "engine/render/line_renderer.hpp"

#include <cmath>
#include <string>

#include "engine/core/engine.hpp"

namespace ls {

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) {
    if (HasEngine())
      engine().log().Error("Render: LineRenderer.SetPosition index " + std::to_string(index) + " out of 0.." +
                           std::to_string(positionCount() - 1) + " on '" + gameObject().name + "'");
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

namespace {

int ArcSegments(float radius, float angle) {
  // About one segment per 3 pixels of arc: smooth at any size, cheap for thin lines.
  const int n = static_cast<int>(std::ceil(std::fabs(angle) * radius / 3.0f));
  return n < 2 ? 2 : (n > 32 ? 32 : n);
}

}  // namespace

namespace {

Color Clear(Color c) { return {c.r, c.g, c.b, 0.0f}; }

// The arcs of a core of radius r and of its feather f wide share their points, so the ring round
// the core meets it without a crack.
int ArcSegments(float r, float f, float sweep) { return ArcSegments(r + f, sweep); }

// A fan from `centre` over an arc of radius r about `pivot` (centre == pivot for discs).
void AddArcFan(StrokeMesh& m, Vec2 centre, Vec2 pivot, float r, float f, float a0, float sweep, Color col) {
  if (r <= 0.0f) return;
  const int base = static_cast<int>(m.vertices.size());
  m.vertices.push_back({centre, col, {0, 0}});
  const int n = ArcSegments(r, f, sweep);
  for (int i = 0; i <= n; ++i) {
    const float a = a0 + sweep * static_cast<float>(i) / static_cast<float>(n);
    m.vertices.push_back({{pivot.x + std::cos(a) * r, pivot.y + std::sin(a) * r}, col, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    m.indices.push_back(base);
    m.indices.push_back(base + 1 + i);
    m.indices.push_back(base + 2 + i);
  }
}

// A half disc over its diameter, fanned from the diameter's first end: the cap's straight edge is
// then the segment's end edge with no vertex in its middle. (SDL 2.26's software renderer snaps
// vertices to whole pixels, so a fan centre on that edge left pinholes beside it.)
void AddCapFan(StrokeMesh& m, Vec2 pivot, float r, float f, float a0, Color col) {
  if (r <= 0.0f) return;
  const int base = static_cast<int>(m.vertices.size());
  const int n = ArcSegments(r, f, Mathf::PI);
  for (int i = 0; i <= n; ++i) {
    const float a = a0 + Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    m.vertices.push_back({{pivot.x + std::cos(a) * r, pivot.y + std::sin(a) * r}, col, {0, 0}});
  }
  for (int i = 1; i < n; ++i) {
    m.indices.push_back(base);
    m.indices.push_back(base + i);
    m.indices.push_back(base + i + 1);
  }
}

// The feather round an arc: a ring from radius r (colour `col`) to r + f (clear).
void AddArcRing(StrokeMesh& m, Vec2 pivot, float r, float f, float a0, float sweep, Color col) {
  if (f <= 0.0f) return;
  const int base = static_cast<int>(m.vertices.size());
  const int n = ArcSegments(r, f, sweep);
  for (int i = 0; i <= n; ++i) {
    const float a = a0 + sweep * static_cast<float>(i) / static_cast<float>(n);
    const Vec2 d{std::cos(a), std::sin(a)};
    m.vertices.push_back({pivot + d * r, col, {0, 0}});
    m.vertices.push_back({pivot + d * (r + f), Clear(col), {0, 0}});
  }
  for (int i = 0; i < n; ++i)
    for (int k : {0, 1, 3, 0, 3, 2}) m.indices.push_back(base + 2 * i + k);
}

// A quad a-b-c-d (two triangles a-b-c, a-c-d).
void AddQuad(StrokeMesh& m, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const int base = static_cast<int>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  for (int k : {0, 1, 2, 0, 2, 3}) m.indices.push_back(base + k);
}

// Where the segment quads end and start at one point: left / right corners of the incoming
// segment's end and of the outgoing segment's start, on the core's edge and on the feather's.
struct JoinCorners {
  Vec2 inL, inR, outL, outR;
  Vec2 fInL, fInR, fOutL, fOutR;
};

}  // namespace

void BuildStroke(const std::vector<Vec2>& rawPts, const std::vector<float>& rawWidths,
                 const std::vector<Color>& rawColors, bool closed, StrokeMesh& out, float feather) {
  out.vertices.clear();
  out.indices.clear();
  // Repeated points carry no direction; the last of a run keeps its width and colour.
  std::vector<Vec2> pts;
  std::vector<float> widths;
  std::vector<Color> colors;
  for (size_t i = 0; i < rawPts.size(); ++i) {
    if (!pts.empty() && (rawPts[i] - pts.back()).SqrMagnitude() < 1e-4f) {
      widths.back() = rawWidths[i];
      colors.back() = rawColors[i];
      continue;
    }
    pts.push_back(rawPts[i]);
    widths.push_back(rawWidths[i]);
    colors.push_back(rawColors[i]);
  }
  if (closed && pts.size() > 2 && (pts.front() - pts.back()).SqrMagnitude() < 1e-4f) {
    pts.pop_back();
    widths.pop_back();
    colors.pop_back();
  }
  // The edge is a ramp `f` pixels wide centred on the line's edge: the opaque core is f/2 narrower
  // on each side and the feather reaches f/2 past it. A line thinner than the ramp has no core and
  // shows at the share of the ramp it covers.
  const float f = feather > 0.0f ? feather : 0.0f;
  // A segment that tapers below the ramp's width gets a point where it does, so only the part
  // thinner than the ramp fades (the colour is interpolated along a segment).
  if (f > 0.0f && pts.size() > 1) {
    std::vector<Vec2> p2;
    std::vector<float> w2;
    std::vector<Color> c2;
    const size_t m = pts.size(), segCount = closed && m > 2 ? m : m - 1;
    for (size_t i = 0; i < m; ++i) {
      p2.push_back(pts[i]);
      w2.push_back(widths[i]);
      c2.push_back(colors[i]);
      if (i >= segCount) continue;
      const size_t j = (i + 1) % m;
      const float a = widths[i] - f, b = widths[j] - f;
      if ((a > 0.0f) == (b > 0.0f) || a == b) continue;
      const float t = a / (a - b);
      if (t <= 0.01f || t >= 0.99f) continue;
      p2.push_back(pts[i] + (pts[j] - pts[i]) * t);
      w2.push_back(f);
      const Color &ci = colors[i], &cj = colors[j];
      c2.push_back({ci.r + (cj.r - ci.r) * t, ci.g + (cj.g - ci.g) * t, ci.b + (cj.b - ci.b) * t,
                    ci.a + (cj.a - ci.a) * t});
    }
    pts.swap(p2);
    widths.swap(w2);
    colors.swap(c2);
  }
  const size_t n = pts.size();
  if (n == 0) return;
  std::vector<float> core(n);
  for (size_t k = 0; k < n; ++k) {
    const float hw = std::max(widths[k], 0.0f) * 0.5f;
    core[k] = std::max(hw - f * 0.5f, 0.0f);
    if (f > 0.0f && hw < f * 0.5f) colors[k].a *= 2.0f * hw / f;
  }
  // The feathers go after the core, so the core's opaque triangles stay one run.
  StrokeMesh edge;
  if (n == 1) {
    AddArcFan(out, pts[0], pts[0], core[0], f, 0.0f, 2.0f * Mathf::PI, colors[0]);
    AddArcRing(edge, pts[0], core[0], f, 0.0f, 2.0f * Mathf::PI, colors[0]);
  } else {
    if (n == 2) closed = false;
    const size_t segs = closed ? n : n - 1;
    std::vector<Vec2> dirs(segs);
    std::vector<float> lens(segs);
    for (size_t i = 0; i < segs; ++i) {
      const Vec2 d = pts[(i + 1) % n] - pts[i];
      lens[i] = d.Magnitude();
      dirs[i] = d / lens[i];
    }
    auto normal = [](Vec2 d) { return Vec2{-d.y, d.x}; };
    std::vector<JoinCorners> corners(n);
    for (size_t k = 0; k < n; ++k) {
      const Vec2 p = pts[k];
      const float hw = core[k], ho = core[k] + f;
      const bool hasIn = closed || k > 0, hasOut = closed || k + 1 < n;
      const size_t inSeg = (k + segs - 1) % segs, outSeg = k % segs;
      const Vec2 n0 = normal(dirs[hasIn ? inSeg : outSeg]), n1 = normal(dirs[hasOut ? outSeg : inSeg]);
      JoinCorners& c = corners[k];
      c = {p + n0 * hw, p - n0 * hw, p + n1 * hw, p - n1 * hw,
           p + n0 * ho, p - n0 * ho, p + n1 * ho, p - n1 * ho};
      if (!hasIn || !hasOut) continue;
      const Vec2 din = dirs[inSeg], dout = dirs[outSeg];
      const float sweep = std::atan2(din.x * dout.y - din.y * dout.x, Vec2::Dot(din, dout));
      if (std::fabs(sweep) < 1e-3f) {
        c.outL = c.inL;
        c.outR = c.inR;
        c.fOutL = c.fInL;
        c.fOutR = c.fInR;
        continue;
      }
      const Vec2 bis = n0 + n1;
      const float bisLen = bis.Magnitude();
      const float cosHalf = bisLen > 1e-6f ? Vec2::Dot(bis / bisLen, n0) : 0.0f;
      // The inner corners meet at the miter point when it lies within both segments (for the
      // feather's outer edge too); then the quads share it and nothing is drawn twice. Otherwise
      // (short segments, hairpin turns) the quads overlap on the inside.
      const float along =
          cosHalf > 0.1f ? ho * std::sqrt(std::max(0.0f, 1.0f - cosHalf * cosHalf)) / cosHalf : 1e30f;
      const bool miter = along <= std::min(lens[inSeg], lens[outSeg]);
      const bool left = sweep > 0.0f;  // turning towards +normal: the inside is the left
      const Vec2 bisDir = miter ? bis / bisLen : Vec2{};
      const Vec2 inner = miter ? p + bisDir * (left ? hw / cosHalf : -hw / cosHalf) : p;
      const float a0 = left ? std::atan2(-n0.y, -n0.x) : std::atan2(n0.y, n0.x);
      if (miter) {
        const Vec2 innerF = p + bisDir * (left ? ho / cosHalf : -ho / cosHalf);
        if (left) {
          c.inL = c.outL = inner;
          c.fInL = c.fOutL = innerF;
        } else {
          c.inR = c.outR = inner;
          c.fInR = c.fOutR = innerF;
        }
      }
      // The outer gap: a round wedge about the point, fanned from the inner corner when shared.
      AddArcFan(out, miter ? inner : p, p, hw, f, a0, sweep, colors[k]);
      AddArcRing(edge, p, hw, f, a0, sweep, colors[k]);
    }
    for (size_t i = 0; i < segs; ++i) {
      const size_t j = (i + 1) % n;
      const Color ci = colors[i], cj = colors[j];
      const JoinCorners &a = corners[i], &b = corners[j];
      if (core[i] > 0.0f || core[j] > 0.0f)
        AddQuad(out, {a.outL, ci, {0, 0}}, {a.outR, ci, {0, 0}}, {b.inR, cj, {0, 0}}, {b.inL, cj, {0, 0}});
      if (f > 0.0f) {
        AddQuad(edge, {a.outL, ci, {0, 0}}, {b.inL, cj, {0, 0}}, {b.fInL, Clear(cj), {0, 0}},
                {a.fOutL, Clear(ci), {0, 0}});
        AddQuad(edge, {a.outR, ci, {0, 0}}, {a.fOutR, Clear(ci), {0, 0}}, {b.fInR, Clear(cj), {0, 0}},
                {b.inR, cj, {0, 0}});
      }
    }
    if (!closed) {
      const Vec2 d0 = dirs.front(), d1 = dirs.back();
      // Caps: half discs turning from the left normal round the back (start) or the front (end).
      const float s0 = std::atan2(d0.x, -d0.y), s1 = std::atan2(-d1.x, d1.y);
      AddCapFan(out, pts.front(), core.front(), f, s0, colors.front());
      AddCapFan(out, pts.back(), core.back(), f, s1, colors.back());
      AddArcRing(edge, pts.front(), core.front(), f, s0, Mathf::PI, colors.front());
      AddArcRing(edge, pts.back(), core.back(), f, s1, Mathf::PI, colors.back());
    }
  }
  const int base = static_cast<int>(out.vertices.size());
  out.vertices.insert(out.vertices.end(), edge.vertices.begin(), edge.vertices.end());
  for (int i : edge.indices) out.indices.push_back(base + i);
}

void LineRenderer::Draw(RenderContext& ctx) {
  if (positions.empty()) return;
  const Affine2 m = useWorldSpace ? ctx.toScreen : ctx.toScreen * transform().LocalToWorldMatrix();
  // Widths are world units: scale them by the world -> pixel factor of the context.
  const Affine2& w = ctx.toScreen;
  const float pxPerUnit = std::sqrt(std::fabs(w.a * w.d - w.b * w.c));
  const size_t n = positions.size();
  std::vector<Vec2> pts(n);
  std::vector<float> lengths(n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    pts[i] = m.Apply(positions[i].xy());
    if (i > 0) lengths[i] = lengths[i - 1] + Vec2::Distance(pts[i], pts[i - 1]);
  }
  const float total = lengths.back();
  std::vector<float> widths(n);
  std::vector<Color> colors(n);
  for (size_t i = 0; i < n; ++i) {
    const float t = total > 0.0f ? lengths[i] / total : 0.0f;
    widths[i] = Mathf::LerpUnclamped(startWidth, endWidth, t) * pxPerUnit;
    colors[i] = {Mathf::Lerp(startColor.r, endColor.r, t), Mathf::Lerp(startColor.g, endColor.g, t),
                 Mathf::Lerp(startColor.b, endColor.b, t),
                 Mathf::Lerp(startColor.a, endColor.a, t) * ctx.alpha};
  }
  StrokeMesh mesh;
  BuildStroke(pts, widths, colors, loop, mesh, edgeFeather);
  ctx.target.DrawGeometry(nullptr, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()),
                          mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

}  // namespace ls
