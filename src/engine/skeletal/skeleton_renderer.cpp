/*
 * Turns a posed skeleton into batches of coloured, optionally textured triangles. Draw walks the
 * draw order, multiplies the colours and passes visible attachments to Emit, or through DrawMasked
 * for shapes under a mask. Emitted parts gather in shared vertex and index buffers, with
 * `texture_` naming the texture of the waiting batch; Flush submits them when the texture changes
 * and once at the end. AppendShapes builds the flat triangles into the caller's buffers instead
 * and touches none of that state.
 */
#include "engine/skeletal/skeleton_renderer.hpp"

#include <algorithm>

namespace ls {
namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// Draws with the current `texture_`, so callers flush before they assign a new one. An empty batch
// makes no call and is not counted.
void SkeletonRenderer::Flush(DrawTarget& target) {
  if (!indices_.empty()) {
    target.DrawGeometry(texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                        static_cast<int>(indices_.size()));
    ++batches_;
  }
  vertices_.clear();
  indices_.clear();
}

void SkeletonRenderer::Emit(DrawTarget& target, const Texture* tex, const Affine2& m,
                            const std::vector<Vec2>& pts, const std::vector<Vec2>* uvs,
                            const std::vector<int>& tris, Color c) {
  if (tex != texture_) Flush(target);
  texture_ = tex;
  // Part indices start at 0 and are shifted past the vertices already waiting: with four in the
  // buffer, triangle 0, 1, 2 becomes 4, 5, 6.
  const int base = static_cast<int>(vertices_.size());
  // When given, `uvs` needs an entry for every point.
  for (size_t i = 0; i < pts.size(); ++i)
    vertices_.push_back({m.Apply(pts[i]), c, uvs != nullptr ? (*uvs)[i] : Vec2{}});
  for (int i : tris) indices_.push_back(base + i);
}

// Applies the bone and screen matrices in two steps, because the mask coordinate comes from the
// skeleton-space position between them.
void SkeletonRenderer::EmitMasked(DrawTarget& target, const SlotMask& sm, const Affine2& toScreen,
                                  const Affine2& bone, const std::vector<Vec2>& pts,
                                  const std::vector<int>& tris, Color c) {
  if (sm.texture != texture_) Flush(target);
  texture_ = sm.texture;
  const int base = static_cast<int>(vertices_.size());
  for (const Vec2& p : pts) {
    const Vec2 local = bone.Apply(p);  // skeleton space, where the mask lies
    vertices_.push_back({toScreen.Apply(local), c, sm.mask->Uv(local)});
  }
  for (int i : tris) indices_.push_back(base + i);
}

int SkeletonRenderer::Draw(const Skeleton& skeleton, const Affine2& toScreen, float alpha, DrawTarget& target,
                           const TextureResolver* textures, const std::vector<SlotMask>* masks) {
  int drawn = 0;
  // Reset before the early return, so an invisible skeleton reports no batches rather than those
  // of the last call.
  batches_ = 0;
  vertices_.clear();
  indices_.clear();
  texture_ = nullptr;
  const Color tint{skeleton.R, skeleton.G, skeleton.B, skeleton.A * alpha};
  if (tint.a <= 0.0f) return 0;
  const Slot* first = skeleton.slots().data();
  for (const Slot* slot : skeleton.drawOrder) {
    const AttachmentData* a = slot->attachment;
    if (a == nullptr) continue;
    const SlotMask* sm = nullptr;
    if (masks != nullptr) {
      // The slot index comes from pointer distance, so draw order entries must point into
      // skeleton.slots().
      const auto i = static_cast<size_t>(slot - first);
      if (i < masks->size() && (*masks)[i].mask != nullptr && (*masks)[i].texture != nullptr)
        sm = &(*masks)[i];
    }
    // Only shapes take the mask, as a batch has one texture and a sprite needs its own; a masked
    // sprite is drawn as usual.
    if (sm != nullptr && a->kind == AttachmentKind::Shape) {
      drawn += DrawMasked(target, *sm, tint, *slot, toScreen);
      continue;
    }
    const Color slotTint = Mul(tint, slot->color);
    const Color fill = Mul(slotTint, a->color);
    // A fully transparent fill skips the outline too.
    if (fill.a <= 0.0f) continue;
    const Affine2 m = toScreen * slot->bone->world;
    if (a->kind == AttachmentKind::Sprite) {
      // Tests the std::function itself as well as the pointer, since calling an empty one throws.
      const Texture* tex = textures != nullptr && *textures ? (*textures)(a->imagePath) : nullptr;
      if (tex == nullptr) continue;
      Emit(target, tex, m, a->points, &a->uvs, a->triangles, fill);
      drawn += 2;
      continue;
    }
    if (!a->strokeTriangles.empty()) {
      Color sc = Mul(slotTint, a->strokeColor);
      sc.a *= a->color.a;  // the outline fades with its shape
      Emit(target, nullptr, m, a->strokePoints, nullptr, a->strokeTriangles, sc);
      drawn += static_cast<int>(a->strokeTriangles.size() / 3);
    }
    Emit(target, nullptr, m, a->points, nullptr, a->triangles, fill);
    drawn += static_cast<int>(a->triangles.size() / 3);
  }
  // The last batch has no texture change after it to send it off.
  Flush(target);
  return drawn;
}

// Decides from the mask's progress under the shape whether to draw it plain, through the mask, or
// in two layers. `slotAlpha` replaces the slot's own alpha in a layer, while the skeleton tint and
// attachment colour still apply.
int SkeletonRenderer::DrawMasked(DrawTarget& target, const SlotMask& sm, Color tint, const Slot& slot,
                                 const Affine2& toScreen) {
  const AttachmentData* a = slot.attachment;
  const Affine2& bone = slot.bone->world;
  const Affine2 m = toScreen * bone;
  int drawn = 0;
  // One layer: the shape (its outline first) at `slotAlpha`, plain or through the mask.
  auto layer = [&](float slotAlpha, bool masked) {
    Color slotColor = slot.color;
    slotColor.a = slotAlpha;
    const Color slotTint = Mul(tint, slotColor);
    const Color fill = Mul(slotTint, a->color);
    if (fill.a <= 0.0f) return;
    if (!a->strokeTriangles.empty()) {
      Color sc = Mul(slotTint, a->strokeColor);
      sc.a *= a->color.a;
      if (masked)
        EmitMasked(target, sm, toScreen, bone, a->strokePoints, a->strokeTriangles, sc);
      else
        Emit(target, nullptr, m, a->strokePoints, nullptr, a->strokeTriangles, sc);
      drawn += static_cast<int>(a->strokeTriangles.size() / 3);
    }
    if (masked)
      EmitMasked(target, sm, toScreen, bone, a->points, a->triangles, fill);
    else
      Emit(target, nullptr, m, a->points, nullptr, a->triangles, fill);
    drawn += static_cast<int>(a->triangles.size() / 3);
  };
  // Where no stroke has been, or every texel is done, the mask is flat there: the shape draws
  // plain (or, wiped away, not at all), and only the slots a stroke is crossing go through it.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  // The box covers fill and outline in skeleton space, the space in which the mask is looked up.
  for (const std::vector<Vec2>* pts : {&a->points, &a->strokePoints})
    for (const Vec2& p : *pts) {
      const Vec2 q = bone.Apply(p);
      lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
      hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
  // Without any points the box stays inverted, with lo above hi, and counts as untouched.
  const SurfaceMask::Progress progress =
      lo.x <= hi.x ? sm.mask->ProgressIn(lo, hi) : SurfaceMask::Progress::Untouched;
  const float s = slot.color.a;
  // In Clear mode a shape that is neither untouched nor partly done gets no layer at all.
  if (sm.mask->mode() == SurfaceMask::Mode::Clear) {
    if (progress == SurfaceMask::Progress::Untouched)
      layer(s, false);
    else if (progress == SurfaceMask::Progress::Partly)
      layer(s, true);
  } else {
    // Over the slot's own alpha s, the masked layer at k with s + k (1 - s) = target where the
    // mask is full: the look reaches `target` under the strokes and is s elsewhere.
    layer(s, false);
    // With s = 0.2 and target = 0.6, k is 0.4 / 0.8 = 0.5, and 0.2 + 0.5 * 0.8 gives 0.6. An
    // opaque slot would divide by zero, so it takes 0, as does a target below s; a layer at 0
    // draws nothing.
    const float k = s < 1.0f ? std::max(0.0f, (sm.target - s) / (1.0f - s)) : 0.0f;
    if (progress != SurfaceMask::Progress::Untouched) layer(k, progress == SurfaceMask::Progress::Partly);
  }
  return drawn;
}

// Appends without clearing, so several skeletons can share one mesh; indices are offset by the
// vertices already present. Colours and outline order follow Draw, but masks are not applied.
void SkeletonRenderer::AppendShapes(const Skeleton& skeleton, const Affine2& m0, float alpha,
                                    std::vector<Vertex>& vertices, std::vector<int>& indices) {
  const Color tint{skeleton.R, skeleton.G, skeleton.B, skeleton.A * alpha};
  if (tint.a <= 0.0f) return;
  auto append = [&](const Affine2& m, const std::vector<Vec2>& pts, const std::vector<int>& tris, Color c) {
    const int base = static_cast<int>(vertices.size());
    for (const Vec2& p : pts) vertices.push_back({m.Apply(p), c, {}});
    for (int i : tris) indices.push_back(base + i);
  };
  for (const Slot* slot : skeleton.drawOrder) {
    const AttachmentData* a = slot->attachment;
    if (a == nullptr || a->kind != AttachmentKind::Shape) continue;
    const Color slotTint = Mul(tint, slot->color);
    const Color fill = Mul(slotTint, a->color);
    if (fill.a <= 0.0f) continue;
    const Affine2 m = m0 * slot->bone->world;
    if (!a->strokeTriangles.empty()) {
      Color sc = Mul(slotTint, a->strokeColor);
      // Multiplying by the shape's alpha makes the outline fade together with the fill.
      sc.a *= a->color.a;
      append(m, a->strokePoints, a->strokeTriangles, sc);
    }
    append(m, a->points, a->triangles, fill);
  }
}

}  // namespace ls
