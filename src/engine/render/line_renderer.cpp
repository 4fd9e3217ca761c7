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

void AddFan(StrokeMesh& m, Vec2 c, float r, float a0, float sweep, Color col) {
  const int base = static_cast<int>(m.vertices.size());
  m.vertices.push_back({c, col, {0, 0}});
  const int n = ArcSegments(r, sweep);
  for (int i = 0; i <= n; ++i) {
    const float a = a0 + sweep * static_cast<float>(i) / static_cast<float>(n);
    m.vertices.push_back({{c.x + std::cos(a) * r, c.y + std::sin(a) * r}, col, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    m.indices.push_back(base);
    m.indices.push_back(base + 1 + i);
    m.indices.push_back(base + 2 + i);
  }
}

}  // namespace

void BuildStroke(const std::vector<Vec2>& pts, const std::vector<float>& widths,
                 const std::vector<Color>& colors, bool closed, StrokeMesh& out) {
  out.vertices.clear();
  out.indices.clear();
  const size_t n = pts.size();
  if (n == 0) return;
  if (n == 1) {
    AddFan(out, pts[0], widths[0] * 0.5f, 0.0f, 2.0f * Mathf::PI, colors[0]);
    return;
  }
  const size_t segs = closed ? n : n - 1;
  std::vector<Vec2> dirs(segs);
  for (size_t i = 0; i < segs; ++i) {
    const Vec2 d = pts[(i + 1) % n] - pts[i];
    const float len = d.Magnitude();
    dirs[i] = len > 1e-6f ? d / len : Vec2{1, 0};
  }
  for (size_t i = 0; i < segs; ++i) {
    const size_t j = (i + 1) % n;
    const Vec2 nrm{-dirs[i].y, dirs[i].x};
    const Vec2 a = nrm * (widths[i] * 0.5f), b = nrm * (widths[j] * 0.5f);
    const int base = static_cast<int>(out.vertices.size());
    out.vertices.push_back({pts[i] + a, colors[i], {0, 0}});
    out.vertices.push_back({pts[i] - a, colors[i], {0, 0}});
    out.vertices.push_back({pts[j] - b, colors[j], {0, 0}});
    out.vertices.push_back({pts[j] + b, colors[j], {0, 0}});
    for (int k : {0, 1, 2, 0, 2, 3}) out.indices.push_back(base + k);
  }
  // Joins: a wedge on the outer side from the incoming edge's normal to the outgoing one's.
  const size_t firstJoin = closed ? 0 : 1, lastJoin = closed ? n : n - 1;
  for (size_t k = firstJoin; k < lastJoin; ++k) {
    const Vec2 din = dirs[(k + segs - 1) % segs], dout = dirs[k % segs];
    const float turn = din.x * dout.y - din.y * dout.x;
    const float dot = Vec2::Dot(din, dout);
    const float sweep = std::atan2(turn, dot);
    if (std::fabs(sweep) < 1e-3f) continue;
    // A left turn opens the gap on the right side (normal -n), a right turn on the left.
    const float side = sweep > 0.0f ? -1.0f : 1.0f;
    const float a0 = std::atan2(din.x * side, -din.y * side);
    AddFan(out, pts[k], widths[k] * 0.5f, a0, sweep, colors[k]);
  }
  if (!closed) {
    const Vec2 d0 = dirs.front(), d1 = dirs.back();
    // Caps: half discs turning from the left normal round the back (start) or the front (end).
    AddFan(out, pts.front(), widths.front() * 0.5f, std::atan2(d0.x, -d0.y), Mathf::PI, colors.front());
    AddFan(out, pts.back(), widths.back() * 0.5f, std::atan2(-d1.x, d1.y), Mathf::PI, colors.back());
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
