// RectTransform: the Transform of a UI element. Besides the inherited local position, rotation and
// scale it carries a rectangle laid out against its parent's rectangle:
//   - anchorMin / anchorMax (0..1 of the parent's rect) pick the parent region the element hangs
//     on; equal anchors make a point anchor (fixed size), different ones stretch with the parent;
//   - sizeDelta is the element's size minus the anchor region's size (the size itself for a point
//     anchor); pivot (0..1 of the own rect) is the point that sits at anchoredPosition;
//   - anchoredPosition is the pivot's offset from the anchor reference point (the anchor region
//     blended by the pivot).
// The local position stays the one truth for where the element is, so tweens of localPosition and
// of anchoredPosition mix freely. When the parent's rect changes (screen resize, a parent's anchors
// or size change) the element keeps its anchoredPosition: Relayout (run by the UI system before
// hit testing and drawing, and by the setters below on the subtree) moves its local position by
// how far its anchor reference moved. A root rect (no RectTransform parent) lays out against an
// empty rect at the origin, so its anchoredPosition is its local position.
// Coordinates: local units of the parent, y up; rect() is relative to the pivot.
#pragma once

#include "engine/core/transform.hpp"

namespace ls {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

class RectTransform : public ComponentT<RectTransform, Transform> {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& o) = default;

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  // The setters keep anchoredPosition (and sizeDelta) as they were, like the engine it stands in for.
  void set_anchorMin(Vec2 v);
  void set_anchorMax(Vec2 v);
  void set_pivot(Vec2 v);
  void set_sizeDelta(Vec2 v);

  Vec2 anchoredPosition() const;
  void set_anchoredPosition(Vec2 v);

  // The element's rectangle in its own local space (relative to the pivot).
  Rect rect() const;
  // The parent's rectangle in the parent's local space (empty at the origin for a root).
  Rect ParentRect() const;
  // Where anchoredPosition (0, 0) puts the pivot, in the parent's local space.
  Vec2 AnchorReference() const;

  // Everything at once, as a scene file gives it.
  void SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
  // Convenience used by layouts: stretch over the whole parent with no margins.
  void StretchToParent();
  // Sets the size of one axis (0 = x, 1 = y) while keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 corners[4]) const;

  // Brings this element and its subtree up to date with their parents' rects (see the header).
  void Relayout();

  bool WantsUpdate() const override { return false; }

 private:
  // Re-bases the element on its current parent: if the parent is the same one as at the last
  // layout, the local position follows the anchor reference; after a re-parent the local position
  // (already set by SetParent) is kept and becomes the new base.
  void SyncSelf();
  void RelayoutChildren();
  template <class Fn>
  void KeepAnchoredPosition(Fn&& change);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  // The anchor reference and parent the local position was last expressed against.
  Vec2 appliedReference_{};
  ObjectId appliedParent_{};
  bool applied_ = false;
};

// Screen-point tests against a rect, given the mapping from world units to screen pixels.
// Screen pixels have their origin at the bottom-left, as the pointer reports them.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Affine2& worldToScreen);
// Screen point -> the rect's local space (relative to its pivot). False when the mapping is singular.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Affine2& worldToScreen, Vec2& localOut);

}  // namespace ls
