/*
 * Compares the first and last alpha of each slot in the finish animation to decide which slots a
 * tool wipes away and which it lays on, then gives each group one shared mask. Begin sets up all
 * the state the other methods read; Stroke draws on the masks from the last point to the new one,
 * Lift breaks that path, and Finish arranges the release. Points and radii are converted to
 * skeleton units before use, since the boxes, masks and triangles are all measured there.
 */
#include "game/Gameplay/Steps/SurfaceWork.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/skeletal/animation.hpp"
#include "engine/skeletal/skeleton_data.hpp"

namespace ls::game {

namespace {

// The alpha an alpha or colour key gives its slot.
float KeyAlpha(const Timeline& tl, const TimelineKey& k) {
  // An alpha key keeps its single value first; a colour key keeps alpha fourth, after red, green
  // and blue.
  return tl.type == TimelineType::Alpha ? k.v[0] : k.v[3];
}

// Starts inside out, so the first point sets both corners. Testing x alone is enough for empty(),
// since each point updates both axes. Add expects a slot with an attachment, which Begin has
// checked.
struct Bounds {
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  bool empty() const { return lo.x > hi.x; }
  void Add(const Slot& slot) {
    const AttachmentData* a = slot.attachment;
    auto add = [&](const std::vector<Vec2>& pts) {
      for (const Vec2& p : pts) {
        const Vec2 q = slot.bone->world.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
      }
    };
    add(a->points);
    add(a->strokePoints);
  }
};

}  // namespace

float SurfaceWork::DensityFor(float orthographicSize, int screenHeight) {
  // Written as a negated test so that NaN also takes the fallback. For a size of 5 on a screen
  // 1080 pixels high the result is 1080 / 10 = 108.
  if (!(orthographicSize > 0.0f) || screenHeight <= 0) return 100.0f;
  return static_cast<float>(screenHeight) / (2.0f * orthographicSize);
}

int SurfaceWork::Begin(SkeletonAnimation* view, const std::string& finishAnim, float texelsPerUnit) {
  // Everything is reset before the early returns, so a Begin that finds nothing leaves no earlier
  // binding for Stroke to draw on.
  clear_.reset();
  reveal_.reset();
  bound_ = 0;
  slots_.clear();
  hasLast_ = false;
  view_ = Handle<SkeletonAnimation>(view);
  if (view == nullptr || finishAnim.empty()) return 0;
  Skeleton& skeleton = view->Skeleton();
  const Animation* anim = skeleton.data().FindAnimation(finishAnim);
  if (anim == nullptr) return 0;
  // The boxes are built from the bones' world transforms, so these have to match the current pose
  // first.
  skeleton.UpdateWorldTransform();
  struct Pick {
    const Slot* slot;
    float target;
  };
  std::vector<Pick> clears, reveals;
  Bounds clearBox, revealBox;
  for (const Timeline& tl : anim->timelines) {
    if ((tl.type != TimelineType::Alpha && tl.type != TimelineType::Color) || tl.keys.empty()) continue;
    if (tl.target < 0 || tl.target >= static_cast<int>(skeleton.slots().size())) continue;
    const Slot& slot = skeleton.slots()[static_cast<size_t>(tl.target)];
    if (slot.attachment == nullptr || slot.attachment->kind != AttachmentKind::Shape) continue;
    // Only the end keys count; a dip or peak between them is ignored. A slot at 0.8 whose keys run
    // 1 to 0 is cleared, one at 0.2 whose keys run 0 to 1 is revealed, and one at 0.995 heading
    // for 1 is left alone as already there.
    const float from = KeyAlpha(tl, tl.keys.front()), to = KeyAlpha(tl, tl.keys.back());
    const float now = slot.color.a;
    if (to < from && now > 0.01f) {
      clears.push_back({&slot, 1.0f});
      clearBox.Add(slot);
    } else if (to > from && now < to - 0.01f) {
      reveals.push_back({&slot, to});
      revealBox.Add(slot);
    }
  }
  auto bind = [&](std::vector<Pick>& picks, const Bounds& box, SurfaceMask::Mode mode) {
    if (picks.empty() || box.empty()) return std::shared_ptr<SurfaceMask>();
    auto mask = std::make_shared<SurfaceMask>(box.lo, box.hi,
                                              texelsPerUnit / view->SkeletonUnitsPerWorldUnit(), mode);
    for (const Pick& p : picks)
      if (view->BindSurfaceMask(p.slot->data->name, mask, p.target)) {
        ++bound_;
        slots_.push_back(p.slot->data->name);
      }
    return mask;
  };
  clear_ = bind(clears, clearBox, SurfaceMask::Mode::Clear);
  reveal_ = bind(reveals, revealBox, SurfaceMask::Mode::Reveal);
  return bound_;
}

bool SurfaceWork::IsSheen(const std::string& slot) {
  for (const char* prefix : {"shine", "wet", "drop", "damp"})
    if (slot.rfind(prefix, 0) == 0) return true;
  return false;
}

bool SurfaceWork::OnLook(Vec2 world, float margin) const {
  SkeletonAnimation* view = view_.Get();
  if (view == nullptr) return false;
  const Vec2 p = view->WorldToSkeleton(world);
  const float m = std::max(0.0f, margin) * view->SkeletonUnitsPerWorldUnit();
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  // The distance from p to the segment a-b is within the margin.
  auto near = [&](Vec2 a, Vec2 b) {
    const Vec2 e = b - a;
    const float len2 = Vec2::Dot(e, e);
    // Clamping keeps the nearest point on the segment rather than on its endless line; an edge of
    // zero length is treated as a single point.
    const float t = len2 > 0.0f ? std::clamp(Vec2::Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + e * t)).SqrMagnitude() <= m * m;
  };
  Skeleton& sk = view->Skeleton();
  for (const std::string& name : slots_) {
    if (IsSheen(name)) continue;
    const Slot* slot = sk.FindSlot(name);
    if (slot == nullptr || slot->attachment == nullptr) continue;
    const AttachmentData& a = *slot->attachment;
    const Affine2& bone = slot->bone->world;
    for (size_t t = 0; t + 2 < a.triangles.size(); t += 3) {
      const Vec2 v0 = bone.Apply(a.points[static_cast<size_t>(a.triangles[t])]);
      const Vec2 v1 = bone.Apply(a.points[static_cast<size_t>(a.triangles[t + 1])]);
      const Vec2 v2 = bone.Apply(a.points[static_cast<size_t>(a.triangles[t + 2])]);
      const float d0 = cross(v0, v1, p), d1 = cross(v1, v2, p), d2 = cross(v2, v0, p);
      // Mixed signs mean p is outside. Accepting all positive or all negative makes the winding
      // irrelevant, and a zero counts as on the edge: 2, 0 and 3 is a hit.
      const bool neg = d0 < 0 || d1 < 0 || d2<0, pos = d0> 0 || d1 > 0 || d2 > 0;
      if (!(neg && pos)) return true;  // inside (or on) the triangle
      // Within the margin of it: a thin scratch or scuff is missed by probes round the point.
      if (m > 0.0f && (near(v0, v1) || near(v1, v2) || near(v2, v0))) return true;
    }
  }
  return false;
}

void SurfaceWork::Stroke(Vec2 world, float radius) {
  SkeletonAnimation* view = view_.Get();
  if (view == nullptr || bound_ == 0) return;
  const Vec2 p = view->WorldToSkeleton(world);
  // The first stroke of a press starts and ends at the same point, so no line is drawn from where
  // the finger last lifted.
  const Vec2 from = hasLast_ ? last_ : p;
  const float r = radius * view->SkeletonUnitsPerWorldUnit();
  if (clear_) clear_->Stroke(from, p, r);
  if (reveal_) reveal_->Stroke(from, p, r);
  last_ = p;
  hasLast_ = true;
}

void SurfaceWork::Finish(TrackEntry* entry) {
  SkeletonAnimation* view = view_.Get();
  hasLast_ = false;
  if (view == nullptr || bound_ == 0) return;
  if (entry == nullptr) {
    view->ClearSurfaceMasks();
    return;
  }
  // The masks of this work only: a later step may have bound its own by the time this ends.
  const std::shared_ptr<SurfaceMask> clear = clear_, reveal = reveal_;
  // At its end, or when something else replaces or clears it first (the look then no longer
  // heads where the strokes pointed).
  auto release = [h = view_, clear, reveal](TrackEntry&) {
    SkeletonAnimation* v = h.Get();
    if (v == nullptr) return;
    v->ClearSurfaceMasksOf(clear.get());
    v->ClearSurfaceMasksOf(reveal.get());
  };
  entry->Complete.Add(release, *view);
  entry->End.Add(release, *view);
}

}  // namespace ls::game
