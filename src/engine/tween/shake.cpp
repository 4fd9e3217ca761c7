#include "engine/tween/shake.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"

namespace ls {

ShakeTweener::Legs ShakeTweener::MakeLegs(Random& random, float duration, float strength, int vibrato,
                                          float randomness, bool fadeOut, bool tiltZ) {
  const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  Legs legs;
  legs.offsets.resize(static_cast<size_t>(n));
  legs.durations.resize(static_cast<size_t>(n));
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float share = static_cast<float>(i + 1) / static_cast<float>(n);
    const float d = fadeOut ? duration * share : duration / static_cast<float>(n);
    legs.durations[static_cast<size_t>(i)] = d;
    sum += d;
  }
  // Scale so the legs add up to the whole duration.
  const float scale = sum > 0.0f ? duration / sum : 0.0f;
  for (float& d : legs.durations) d *= scale;

  float magnitude = strength;
  const float decrease = strength / static_cast<float>(n);
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < n - 1; ++i) {
    // The tilt is drawn for every leg, then the direction swings roughly back across the centre.
    const float tilt = random.Range(-randomness, randomness);
    if (i > 0) angle = angle - 180.0f + random.Range(-randomness, randomness);
    const float rad = angle * Mathf::Deg2Rad;
    Vec3 v{magnitude * std::cos(rad), magnitude * std::sin(rad), 0.0f};
    if (tiltZ) {
      // A turn about the up axis (left-handed, as the engine's): x leans into -z.
      const float tr = tilt * Mathf::Deg2Rad;
      v = {v.x * std::cos(tr), v.y, -v.x * std::sin(tr)};
    }
    legs.offsets[static_cast<size_t>(i)] = v;
    if (fadeOut) magnitude -= decrease;
  }
  legs.offsets.back() = Vec3{};
  return legs;
}

ShakeTweener::ShakeTweener(TweenManager& m, const char* kind, Handle<Object> owner, Handle<Object> target,
                           Getter get, Setter set, Legs legs, bool snapping)
    : TweenBuilder<ShakeTweener>(m, kind, 0.0f),
      get_(std::move(get)),
      set_(std::move(set)),
      legs_(std::move(legs)),
      snapping_(snapping) {
  owner_ = owner;
  target_ = target;
  float total = 0.0f;
  for (float d : legs_.durations) total += d;
  duration_ = total;
  ease_ = Ease::Linear;  // each leg is a straight line unless the caller sets an ease
}

bool ShakeTweener::Startup() {
  if (Expired()) {
    LogExpired();
    return false;
  }
  start_ = get_();
  return true;
}

bool ShakeTweener::Apply(float, int, int, bool useInverse, detail::UpdateMode) {
  if (ExpiredNow()) {
    LogExpired();
    return true;
  }
  const size_t n = legs_.offsets.size();
  if (n == 0) return false;
  const float at = useInverse ? duration_ - position_ : position_;
  size_t i = 0;
  float f = 1.0f;
  if (at >= duration_) {
    i = n - 1;  // the very end: exactly back at the start
  } else {
    float legStart = 0.0f;
    while (i + 1 < n && at >= legStart + legs_.durations[i]) legStart += legs_.durations[i++];
    const float d = legs_.durations[i];
    f = d > 0.0f ? EaseAt((at - legStart) / d) : 1.0f;
  }
  const Vec3 from = i == 0 ? start_ : start_ + legs_.offsets[i - 1];
  const Vec3 to = start_ + legs_.offsets[i];
  Vec3 v = f == 1.0f ? to : from + (to - from) * f;
  if (snapping_) v = {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)};
  set_(v);
  return false;
}

}  // namespace ls
