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

// Interpolated value `c` of the keys around `time`.
float ValueAt(const std::vector<TimelineKey>& keys, size_t i, float time, int c) {
  const TimelineKey& k = keys[i];
  if (i + 1 >= keys.size() || k.curve.type == CurveType::Stepped) return k.v[c];
  const TimelineKey& n = keys[i + 1];
  const float span = n.time - k.time;
  const float t = span > 0.0f ? k.curve.Apply((time - k.time) / span) : 1.0f;
  return k.v[c] + (n.v[c] - k.v[c]) * t;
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
  const size_t i = KeyAt(tl.keys, time);
  switch (tl.type) {
    case TimelineType::Translate:
      bone.x = s.x + ValueAt(tl.keys, i, time, 0);
      bone.y = s.y + ValueAt(tl.keys, i, time, 1);
      break;
    case TimelineType::Rotate:
      bone.rotation = s.rotation + ValueAt(tl.keys, i, time, 0);
      break;
    default:
      bone.scaleX = s.scaleX * ValueAt(tl.keys, i, time, 0);
      bone.scaleY = s.scaleY * ValueAt(tl.keys, i, time, 1);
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
        slot.color = {ValueAt(tl.keys, i, time, 0), ValueAt(tl.keys, i, time, 1),
                      ValueAt(tl.keys, i, time, 2), ValueAt(tl.keys, i, time, 3)};
      }
      break;
    case TimelineType::Alpha:
      slot.color.a = before ? slot.data->color.a : ValueAt(tl.keys, i, time, 0);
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

float Curve::Apply(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (type) {
    case CurveType::Linear:
      return t;
    case CurveType::Stepped:
      return 0.0f;
    case CurveType::Bezier:
      break;
  }
  // x(s) is monotonic for control x in [0,1] (the loader clamps them): bisect for s with x(s) = t.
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
