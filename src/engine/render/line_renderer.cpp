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

// A fan from `centre` over an arc of radius r about `pivot` (centre == pivot for caps and discs).
void AddArcFan(StrokeMesh& m, Vec2 centre, Vec2 pivot, float r, float a0, float sweep, Color col) {
  const int base = static_cast<int>(m.vertices.size());
  m.vertices.push_back({centre, col, {0, 0}});
  const int n = ArcSegments(r, sweep);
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

// Where the segment quads end and start at one point: left / right corners of the incoming
// segment's end and of the outgoing segment's start.
struct JoinCorners {
  Vec2 inL, inR, outL, outR;
};

}  // namespace

void BuildStroke(const std::vector<Vec2>& rawPts, const std::vector<float>& rawWidths,
                 const std::vector<Color>& rawColors, bool closed, StrokeMesh& out) {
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
  const size_t n = pts.size();
  if (n == 0) return;
  if (n == 1) {
    AddArcFan(out, pts[0], pts[0], widths[0] * 0.5f, 0.0f, 2.0f * Mathf::PI, colors[0]);
    return;
  }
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
    const float hw = widths[k] * 0.5f;
    const bool hasIn = closed || k > 0, hasOut = closed || k + 1 < n;
    const size_t inSeg = (k + segs - 1) % segs, outSeg = k % segs;
    const Vec2 n0 = normal(dirs[hasIn ? inSeg : outSeg]), n1 = normal(dirs[hasOut ? outSeg : inSeg]);
    JoinCorners& c = corners[k];
    c = {p + n0 * hw, p - n0 * hw, p + n1 * hw, p - n1 * hw};
    if (!hasIn || !hasOut) continue;
    const Vec2 din = dirs[inSeg], dout = dirs[outSeg];
    const float sweep = std::atan2(din.x * dout.y - din.y * dout.x, Vec2::Dot(din, dout));
    if (std::fabs(sweep) < 1e-3f) {
      c.outL = c.inL;
      c.outR = c.inR;
      continue;
    }
    const Vec2 bis = n0 + n1;
    const float bisLen = bis.Magnitude();
    const float cosHalf = bisLen > 1e-6f ? Vec2::Dot(bis / bisLen, n0) : 0.0f;
    // The inner corners meet at the miter point when it lies within both segments; then the
    // quads share it and nothing is drawn twice. Otherwise (short segments, hairpin turns) the
    // quads overlap on the inside.
    const float along =
        cosHalf > 0.1f ? hw * std::sqrt(std::max(0.0f, 1.0f - cosHalf * cosHalf)) / cosHalf : 1e30f;
    const bool miter = along <= std::min(lens[inSeg], lens[outSeg]);
    const bool left = sweep > 0.0f;  // turning towards +normal: the inside is the left
    const Vec2 inner = miter ? p + (bis / bisLen) * (left ? hw / cosHalf : -hw / cosHalf) : p;
    const float a0 = left ? std::atan2(-n0.y, -n0.x) : std::atan2(n0.y, n0.x);
    if (miter) {
      if (left) {
        c.inL = c.outL = inner;
      } else {
        c.inR = c.outR = inner;
      }
    }
    // The outer gap: a round wedge about the point, fanned from the inner corner when shared.
    AddArcFan(out, miter ? inner : p, p, hw, a0, sweep, colors[k]);
  }
  for (size_t i = 0; i < segs; ++i) {
    const size_t j = (i + 1) % n;
    const int base = static_cast<int>(out.vertices.size());
    out.vertices.push_back({corners[i].outL, colors[i], {0, 0}});
    out.vertices.push_back({corners[i].outR, colors[i], {0, 0}});
    out.vertices.push_back({corners[j].inR, colors[j], {0, 0}});
    out.vertices.push_back({corners[j].inL, colors[j], {0, 0}});
    for (int k : {0, 1, 2, 0, 2, 3}) out.indices.push_back(base + k);
  }
  if (!closed) {
    const Vec2 d0 = dirs.front(), d1 = dirs.back();
    // Caps: half discs turning from the left normal round the back (start) or the front (end).
    AddArcFan(out, pts.front(), pts.front(), widths.front() * 0.5f, std::atan2(d0.x, -d0.y), Mathf::PI,
              colors.front());
    AddArcFan(out, pts.back(), pts.back(), widths.back() * 0.5f, std::atan2(-d1.x, d1.y), Mathf::PI,
              colors.back());
  }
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
  BuildStroke(pts, widths, colors, loop, mesh);
  ctx.target.DrawGeometry(nullptr, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()),
                          mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

}  // namespace ls
