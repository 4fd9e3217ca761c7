#include "engine/render/sprite_renderer.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/render/polygon_clip.hpp"
#include "engine/render/render_system.hpp"

namespace ls {

const Sprite* SpriteRenderer::GetSprite() {
  if (!sprite && !spritePath.empty() && HasEngine())
    if (RenderSystem* rs = engine().GetSystem<RenderSystem>()) {
      sprite = rs->LoadSprite(spritePath, pixelsPerUnit);
      // One attempt: a missing file is logged once, not every frame.
      if (!sprite) spritePath.clear();
    }
  return sprite.get();
}

Vec2 SpriteRenderer::size() {
  const Sprite* s = GetSprite();
  return s != nullptr ? s->size() : Vec2{};
}

bool SpriteRenderer::WorldCorners(Vec2 out[4]) {
  const Sprite* s = GetSprite();
  if (s == nullptr) return false;
  const Vec2 lo = s->LocalMin(), hi = lo + s->size();
  const Affine2 m = transform().LocalToWorldMatrix();
  out[0] = m.Apply({lo.x, lo.y});
  out[1] = m.Apply({hi.x, lo.y});
  out[2] = m.Apply({hi.x, hi.y});
  out[3] = m.Apply({lo.x, hi.y});
  return true;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (GetSprite() == nullptr || !sprite->Realise().texture) return;
  Color c = color;
  c.a *= ctx.alpha;
  if (c.a <= 0.0f) return;
  const Affine2 m = ctx.toScreen * transform().LocalToWorldMatrix();
  // A close-up draws the picture rasterised for the pixels it covers now (same size in units).
  RenderSystem* rs = engine().GetSystem<RenderSystem>();
  drawn_ = rs != nullptr ? rs->SpriteForDensity(sprite, std::sqrt(std::fabs(m.a * m.d - m.b * m.c))) : sprite;
  const Sprite* s = &drawn_->Realise();
  const Vec2 lo = s->LocalMin(), hi = lo + s->size();
  const Vec2 uv0 = s->UvMin(), uv1 = s->UvMax();
  // Flipping mirrors the quad about the pivot, which is the transform's origin.
  const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
  // uv v grows downwards: the rect's top edge (hi.y) samples uv0.y.
  VertexPolygon quad{{m.Apply({lo.x * fx, lo.y * fy}), c, {uv0.x, uv1.y}},
                     {m.Apply({hi.x * fx, lo.y * fy}), c, {uv1.x, uv1.y}},
                     {m.Apply({hi.x * fx, hi.y * fy}), c, {uv1.x, uv0.y}},
                     {m.Apply({lo.x * fx, hi.y * fy}), c, {uv0.x, uv0.y}}};
  const Texture* tex = s->texture.get();
  if (maskInteraction == SpriteMaskInteraction::None) {
    DrawConvex(ctx.target, tex, quad);
    return;
  }
  std::vector<std::vector<Vec2>> shapes;
  if (rs != nullptr)
    for (SpriteMask* mask : rs->masks()) {
      if (!mask->Affects(*this)) continue;
      std::vector<Vec2> shape = mask->WorldOutline();
      // The masks live in the world; the quad is in this context's pixels.
      const Affine2 toTarget = rs->view().worldToTarget;
      for (Vec2& p : shape) p = toTarget.Apply(p);
      if (shape.size() >= 3) shapes.push_back(std::move(shape));
    }
  if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
    for (const auto& shape : shapes) DrawConvex(ctx.target, tex, ClipToConvex(quad, shape));
    return;
  }
  std::vector<VertexPolygon> pieces{quad}, next;
  for (const auto& shape : shapes) {
    next.clear();
    for (const VertexPolygon& p : pieces)
      for (VertexPolygon& q : SubtractConvex(p, shape)) next.push_back(std::move(q));
    pieces.swap(next);
  }
  for (const VertexPolygon& p : pieces) DrawConvex(ctx.target, tex, p);
}

}  // namespace ls
