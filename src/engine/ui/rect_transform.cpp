/*
 * Computes a UI element's rectangle from its parent's and keeps its local position in step when
 * either changes. The resulting size is not cached: rect() asks the parent for its rect, which
 * asks its own parent, up to a root. Each placement records the anchor reference and parent it was
 * made against, and SyncSelf later shifts the local position by the difference. Setters read the
 * anchored position first, change the value, restore the position and then lay out the children,
 * in that order.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/game_object.hpp"

namespace ls {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Rect RectTransform::ParentRect() const {
  if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {};
}

Rect RectTransform::rect() const {
  const Vec2 parentSize = ParentRect().size();
  // With a parent 200 wide, anchors 0.25 to 0.75 and a sizeDelta of 20, the width is 200 * 0.5 +
  // 20 = 120; a pivot of 0.5 then puts the left edge at -60.
  const Vec2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
  const Rect pr = ParentRect();
  const Vec2 blend = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return pr.min() + Mul(pr.size(), blend);
}

void RectTransform::SyncSelf() {
  const ObjectId parentId = parent() != nullptr ? parent()->id() : ObjectId{};
  const Vec2 ref = AnchorReference();
  // The first layout and a new parent only record a base. Otherwise, if the reference moves from
  // 100 to 150, a local x of 120 becomes 170 and the anchored x stays 20.
  if (applied_ && parentId == appliedParent_ && !(ref == appliedReference_)) {
    Vec3 lp = localPosition();
    lp.x += ref.x - appliedReference_.x;
    lp.y += ref.y - appliedReference_.y;
    set_localPosition(lp);
  }
  appliedReference_ = ref;
  appliedParent_ = parentId;
  applied_ = true;
}

void RectTransform::RelayoutChildren() {
  // A child that is a plain Transform is skipped together with everything below it.
  for (Transform* c : children())
    if (auto* r = dynamic_cast<RectTransform*>(c)) r->Relayout();
}

void RectTransform::Relayout() {
  SyncSelf();
  RelayoutChildren();
}

Vec2 RectTransform::anchoredPosition() const {
  // While a parent's resize still waits for Relayout, the local position belongs to the old
  // reference; subtracting the new one would report a move that never happened.
  const ObjectId parentId = parent() != nullptr ? parent()->id() : ObjectId{};
  // Until the first layout (or right after a re-parent) the local position speaks for itself.
  const Vec2 ref = applied_ && parentId == appliedParent_ ? appliedReference_ : AnchorReference();
  return localPosition().xy() - ref;
}

void RectTransform::set_anchoredPosition(Vec2 v) {
  const Vec2 ref = AnchorReference();
  const Vec3 lp = localPosition();
  set_localPosition({ref.x + v.x, ref.y + v.y, lp.z});
  // Recording the base here stops the next SyncSelf from adding the same shift again.
  appliedReference_ = ref;
  appliedParent_ = parent() != nullptr ? parent()->id() : ObjectId{};
  applied_ = true;
}

template <class Fn>
void RectTransform::KeepAnchoredPosition(Fn&& change) {
  // Must be read before the change, since the anchors and pivot it alters also move the reference.
  const Vec2 ap = anchoredPosition();
  change();
  set_anchoredPosition(ap);
  RelayoutChildren();
}

void RectTransform::set_anchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  KeepAnchoredPosition([&] { anchorMin_ = v; });
}
void RectTransform::set_anchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  KeepAnchoredPosition([&] { anchorMax_ = v; });
}
void RectTransform::set_pivot(Vec2 v) {
  if (v == pivot_) return;
  KeepAnchoredPosition([&] { pivot_ = v; });
}
void RectTransform::set_sizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  KeepAnchoredPosition([&] { sizeDelta_ = v; });
}

void RectTransform::SetLayout(Vec2 aMin, Vec2 aMax, Vec2 piv, Vec2 anchored, Vec2 size) {
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  pivot_ = piv;
  sizeDelta_ = size;
  // Comes after the fields are written, because it computes the reference from the new anchors and
  // pivot.
  set_anchoredPosition(anchored);
  RelayoutChildren();
}

void RectTransform::StretchToParent() {
  KeepAnchoredPosition([&] {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {0.0f, 0.0f};
  });
  // The children need no second layout: their references depend on this rect, which its position
  // does not affect.
  set_anchoredPosition({0.0f, 0.0f});
}

// For a parent 400 wide with anchors 0 to 0.5, a size of 250 gives a sizeDelta of 50. An axis
// other than 0 means y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Vec2 parentSize = ParentRect().size();
  Vec2 sd = sizeDelta_;
  if (axis == 0)
    sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  set_sizeDelta(sd);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  const Rect r = rect();
  const Affine2 m = LocalToWorldMatrix();
  const float z = position().z;
  const Vec2 local[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 w = m.Apply(local[i]);
    corners[i] = {w.x, w.y, z};
  }
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Affine2& worldToScreen, Vec2& localOut) {
  const Affine2 localToScreen = worldToScreen * rect.LocalToWorldMatrix();
  // A zero determinant, as from a zero scale on one axis, has no inverse; localOut is then left
  // untouched.
  if (localToScreen.a * localToScreen.d - localToScreen.b * localToScreen.c == 0.0f) return false;
  localOut = localToScreen.Inverse().Apply(screenPoint);
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Affine2& worldToScreen) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, worldToScreen, local) &&
         rect.rect().Contains(local);
}

}  // namespace ls
