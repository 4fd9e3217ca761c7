#include "engine/ui/image.hpp"

#include <cmath>

namespace ls {

namespace {

struct UvRect {
  Vec2 min{0, 0}, max{1, 1};  // v grows downwards
};

UvRect SpriteUv(const Sprite* s) {
  if (s == nullptr || !s->texture) return {};
  return {s->UvMin(), s->UvMax()};
}

// A point of the local rect -> its uv, the rect spanning the uv rect (top edge = uv min v).
Vec2 UvAt(Rect r, const UvRect& uv, Vec2 p) {
  const float fx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
  const float fy = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
  return {uv.min.x + (uv.max.x - uv.min.x) * fx, uv.max.y - (uv.max.y - uv.min.y) * fy};
}

void AddSlice(UiMesh& m, Rect r, Color c, Vec2 uvMin, Vec2 uvMax) {
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  m.AddQuad(r, c, uvMin, uvMax);
}

// Boundary point of the square [-1,1]^2 in direction `deg`.
Vec2 SquareEdge(float deg) {
  const float a = deg * Mathf::Deg2Rad;
  const float cx = std::cos(a), sy = std::sin(a);
  const float k = 1.0f / std::max(std::fabs(cx), std::fabs(sy));
  return {cx * k, sy * k};
}

}  // namespace

Vec2 Image::NativeSize() const {
  if (!sprite) return {};
  const float k = sprite->pixelsPerUnit > 0.0f ? 100.0f / sprite->pixelsPerUnit : 1.0f;
  return sprite->PixelSize() * k;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || !sprite) return;
  const Vec2 n = NativeSize();
  rt->SetSizeWithCurrentAnchors(0, n.x);
  rt->SetSizeWithCurrentAnchors(1, n.y);
}

Rect Image::DrawRect() const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return {};
  Rect r = rt->rect();
  const Vec2 n = NativeSize();
  if (!preserveAspect || type == Type::Sliced || n.x <= 0.0f || n.y <= 0.0f || r.width <= 0.0f ||
      r.height <= 0.0f)
    return r;
  // Fit inside the rect, centred on the pivot's share of the free space like the engine does.
  const float spriteAspect = n.x / n.y, rectAspect = r.width / r.height;
  const Vec2 piv = rt->pivot();
  if (spriteAspect > rectAspect) {
    const float h = r.width / spriteAspect;
    r.y += (r.height - h) * piv.y;
    r.height = h;
  } else {
    const float w = r.height * spriteAspect;
    r.x += (r.width - w) * piv.x;
    r.width = w;
  }
  return r;
}

void Image::BuildMesh(UiMesh& out) {
  const Rect r = DrawRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const Sprite* s = sprite ? &sprite->Realise() : nullptr;
  if (s != nullptr && s->texture) {
    out.texture = s->texture.get();
    out.keepAlive = s->texture;
  }
  const UvRect uv = SpriteUv(s);
  const Color c = color;

  if (type == Type::Sliced && s != nullptr && s->texture && !border.IsZero()) {
    // Borders in native units; on screen they shrink with pixelsPerUnitMultiplier like the engine's.
    const float k = 1.0f / (pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f);
    float l = border.left * k, rr = border.right * k, b = border.bottom * k, t = border.top * k;
    // Borders larger than the rect shrink together so the corners still meet.
    if (l + rr > r.width && l + rr > 0.0f) {
      const float f = r.width / (l + rr);
      l *= f;
      rr *= f;
    }
    if (b + t > r.height && b + t > 0.0f) {
      const float f = r.height / (b + t);
      b *= f;
      t *= f;
    }
    // Native units -> uv: the native size spans the sprite's uv rect.
    const Vec2 n = NativeSize();
    const float du = n.x > 0.0f ? (uv.max.x - uv.min.x) / n.x : 0.0f;
    const float dv = n.y > 0.0f ? (uv.max.y - uv.min.y) / n.y : 0.0f;
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    const float us[4] = {uv.min.x, uv.min.x + border.left * du, uv.max.x - border.right * du, uv.max.x};
    // Texture rows run downwards: the bottom of the rect is the last texture row.
    const float vs[4] = {uv.max.y, uv.max.y - border.bottom * dv, uv.min.y + border.top * dv, uv.min.y};
    for (int iy = 0; iy < 3; ++iy)
      for (int ix = 0; ix < 3; ++ix) {
        if (ix == 1 && iy == 1 && !fillCenter) continue;
        AddSlice(out, {xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]}, c, {us[ix], vs[iy + 1]},
                 {us[ix + 1], vs[iy]});
      }
    return;
  }

  if (type != Type::Filled) {
    out.AddQuad(r, c, uv.min, uv.max);
    return;
  }

  const float amount = Mathf::Clamp01(fillAmount);
  if (amount <= 0.0f) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Rect part = r;
    const bool fromFar = fillOrigin == 1;  // Right or Top
    if (fillMethod == FillMethod::Horizontal) {
      part.width = r.width * amount;
      if (fromFar) part.x = r.x + r.width - part.width;
    } else {
      part.height = r.height * amount;
      if (fromFar) part.y = r.y + r.height - part.height;
    }
    const Vec2 a = UvAt(r, uv, part.min()), b = UvAt(r, uv, part.max());
    out.AddQuad(part, c, {a.x, b.y}, {b.x, a.y});
    return;
  }

  // Radial360: a fan from the centre through the square's corners that lie inside the sweep.
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // Bottom, Right, Top, Left
  const float start = kStart[Mathf::Clamp(fillOrigin, 0, 3)];
  const float dir = fillClockwise ? -1.0f : 1.0f;
  const float sweep = amount * 360.0f;
  std::vector<Vec2> edge{SquareEdge(start)};
  // Corners sit at 45 + 90k degrees: the first one the sweep meets is `offset` degrees in.
  float offset = std::fmod(dir * (45.0f - start), 90.0f);
  if (offset <= 0.0f) offset += 90.0f;
  for (float a = offset; a < sweep; a += 90.0f) edge.push_back(SquareEdge(start + dir * a));
  edge.push_back(SquareEdge(start + dir * sweep));
  const Vec2 half = r.size() * 0.5f, mid = r.center();
  auto toLocal = [&](Vec2 n) { return Vec2{mid.x + n.x * half.x, mid.y + n.y * half.y}; };
  const Vec2 cl = toLocal({0, 0});
  const Vertex centre{cl, c, UvAt(r, uv, cl)};
  for (size_t i = 0; i + 1 < edge.size(); ++i) {
    const Vec2 p0 = toLocal(edge[i]), p1 = toLocal(edge[i + 1]);
    out.AddTriangle(centre, {p0, c, UvAt(r, uv, p0)}, {p1, c, UvAt(r, uv, p1)});
  }
}

}  // namespace ls
