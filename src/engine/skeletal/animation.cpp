#include "engine/skeletal/animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/skeletal/skeleton.hpp"

namespace ls {
namespace {

float CubicAt(float p1, float p2, float s) {
  // Unit cubic with end points 0 and 1: 3(1-s)^2 s p1 + 3(1-s) s^2 p2 + s^3.
  const float u = 1.0f - s;
  return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
}

// Index of the last key at or before `time` (time is at or after the first key).
size_t KeyAt(const std::vector<TimelineKey>& keys, float time) {
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const TimelineKey& k) { return t < k.time; });
  return static_cast<size_t>(it - keys.begin()) - 1;
}

// The keys around `time`: the one at or before it, the next (null past the last key or for a
// stepped key) and the eased progress between them, worked out once for every channel.
struct Between {
  const TimelineKey* key = nullptr;
  const TimelineKey* next = nullptr;
  float t = 0.0f;
  float operator()(int c) const {
    return next == nullptr ? key->v[c] : key->v[c] + (next->v[c] - key->v[c]) * t;
  }
};

Between ValueAt(const std::vector<TimelineKey>& keys, size_t i, float time) {
  Between b;
  b.key = &keys[i];
  if (i + 1 >= keys.size() || b.key->curve.type == CurveType::Stepped) return b;
  b.next = &keys[i + 1];
  const float span = b.next->time - b.key->time;
  b.t = span > 0.0f ? b.key->curve.Apply((time - b.key->time) / span) : 1.0f;
  return b;
}

void ApplyBone(const Timeline& tl, Bone& bone, float time) {
  const BoneData& s = *bone.data;
  if (time < tl.keys.front().time) {
    switch (tl.type) {
      case TimelineType::Translate:
        bone.x = s.x;
        bone.y = s.y;
        break;
      case TimelineType::Rotate:
        bone.rotation = s.rotation;
        break;
      default:
        bone.scaleX = s.scaleX;
        bone.scaleY = s.scaleY;
        break;
    }
    return;
  }
  const Between v = ValueAt(tl.keys, KeyAt(tl.keys, time), time);
  switch (tl.type) {
    case TimelineType::Translate:
      bone.x = s.x + v(0);
      bone.y = s.y + v(1);
      break;
    case TimelineType::Rotate:
      bone.rotation = s.rotation + v(0);
      break;
    default:
      bone.scaleX = s.scaleX * v(0);
      bone.scaleY = s.scaleY * v(1);
      break;
  }
}

void ApplySlot(const Timeline& tl, Skeleton& sk, Slot& slot, float time) {
  const bool before = time < tl.keys.front().time;
  const size_t i = before ? 0 : KeyAt(tl.keys, time);
  switch (tl.type) {
    case TimelineType::Color:
      if (before) {
        slot.color = slot.data->color;
      } else {
        const Between v = ValueAt(tl.keys, i, time);
        slot.color = {v(0), v(1), v(2), v(3)};
      }
      break;
    case TimelineType::Alpha:
      slot.color.a = before ? slot.data->color.a : ValueAt(tl.keys, i, time)(0);
      break;
    default: {  // Attachment: always stepped
      const std::string& name =
          before ? slot.data->attachment
                 : (tl.keys[i].name < 0 ? std::string() : tl.names[static_cast<size_t>(tl.keys[i].name)]);
      slot.attachment = name.empty() ? nullptr : sk.GetAttachment(slot.data->index, name);
      break;
    }
  }
}

void ApplyDrawOrder(const Timeline& tl, Skeleton& sk, float time) {
  auto& slots = sk.slots();
  sk.drawOrder.clear();
  if (time < tl.keys.front().time) {
    for (Slot& s : slots) sk.drawOrder.push_back(&s);
    return;
  }
  for (int idx : tl.orders[static_cast<size_t>(tl.keys[KeyAt(tl.keys, time)].order)])
    sk.drawOrder.push_back(&slots[static_cast<size_t>(idx)]);
}

}  // namespace

Curve Curve::Bezier(float x1, float y1, float x2, float y2) {
  Curve c;
  c.type = CurveType::Bezier;
  c.cx1 = x1;
  c.cy1 = y1;
  c.cx2 = x2;
  c.cy2 = y2;
  c.Prepare();
  return c;
}

namespace {

// s with x(s) = t by bisection; x(s) is monotonic for control x in [0,1] (the loader clamps them).
float SolveS(float cx1, float cx2, float t) {
  float lo = 0.0f, hi = 1.0f, s = t;
  for (int it = 0; it < 24; ++it) {
    const float x = CubicAt(cx1, cx2, s);
    if (std::fabs(x - t) < 1e-6f) break;
    if (x < t)
      lo = s;
    else
      hi = s;
    s = 0.5f * (lo + hi);
  }
  return s;
}

// d/ds of the unit cubic.
float CubicSlope(float p1, float p2, float s) {
  const float u = 1.0f - s;
  return 3.0f * u * u * p1 + 6.0f * u * s * (p2 - p1) + 3.0f * s * s * (1.0f - p2);
}

}  // namespace

void Curve::Prepare() {
  table.clear();
  if (type != CurveType::Bezier) return;
  table.resize(kTableSteps + 1);
  for (int i = 0; i <= kTableSteps; ++i)
    table[static_cast<size_t>(i)] = SolveS(cx1, cx2, static_cast<float>(i) / kTableSteps);
}

float Curve::Solve(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (type) {
    case CurveType::Linear:
      return t;
    case CurveType::Stepped:
      return 0.0f;
    case CurveType::Bezier:
      break;
  }
  return CubicAt(cy1, cy2, SolveS(cx1, cx2, t));
}

float Curve::Apply(float t) const {
  if (type != CurveType::Bezier || table.empty()) return Solve(t);
  t = std::clamp(t, 0.0f, 1.0f);
  const float f = t * static_cast<float>(kTableSteps);
  const int i = std::min(static_cast<int>(f), kTableSteps - 1);
  const float s0 = table[static_cast<size_t>(i)], s1 = table[static_cast<size_t>(i) + 1];
  // Newton's method on x(s) = t from a linear guess between the two entries, kept inside their
  // bracket: a step that would leave it (near a flat stretch of x, where the slope vanishes)
  // halves the bracket instead. Ordinary eases stop after one or two steps.
  float lo = s0, hi = s1;
  float s = s0 + (s1 - s0) * (f - static_cast<float>(i));
  for (int it = 0; it < 8; ++it) {
    const float x = CubicAt(cx1, cx2, s) - t;
    if (std::fabs(x) < 1e-6f) break;
    if (x < 0.0f)
      lo = s;
    else
      hi = s;
    const float slope = CubicSlope(cx1, cx2, s);
    float next = slope > 1e-6f ? s - x / slope : lo;
    if (!(next > lo && next < hi)) next = 0.5f * (lo + hi);
    s = next;
  }
  return CubicAt(cy1, cy2, s);
}

void Animation::Apply(Skeleton& skeleton, float time) const {
  for (const Timeline& tl : timelines) {
    if (tl.keys.empty()) continue;
    switch (tl.type) {
      case TimelineType::Translate:
      case TimelineType::Rotate:
      case TimelineType::Scale:
        ApplyBone(tl, skeleton.bones()[static_cast<size_t>(tl.target)], time);
        break;
      case TimelineType::Color:
      case TimelineType::Alpha:
      case TimelineType::Attachment:
        ApplySlot(tl, skeleton, skeleton.slots()[static_cast<size_t>(tl.target)], time);
        break;
      case TimelineType::DrawOrder:
        ApplyDrawOrder(tl, skeleton, time);
        break;
    }
  }
}

}  // namespace ls
