/*
 * Turns normalised time into an eased value with one closed formula per curve, and converts curves
 * to and from their names. EaseValue settles both ends of the range before its switch, so the
 * formulas only see t strictly between 0 and 1, and some rely on that. The bounce and elastic
 * cases share the helpers above it. Both name lookups use one table indexed by the enum's value.
 */
#include "engine/tween/ease.hpp"

#include <cmath>

namespace ls {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal curvature that meet at height 1. 7.5625 is 2.75 squared, so the first
// reaches 1 at t = 1/2.75. Each later piece moves t to its own lowest point: the second starts at
// -0.5/2.75, giving 0.25 + 0.75 = 1.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Phase shift of the elastic curves: an amplitude below 1 cannot reach the target, so it is
// raised to 1 (and the shift becomes a quarter period), as the usual formulation does.
float ElasticShift(float& amplitude, float period) {
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    return period / 4.0f;
  }
  // Picks the shift whose sine is 1/amplitude, so amplitude times sine is 1 where the curve must
  // meet its end point. Amplitude 2 with period 0.3 gives 0.3/12 = 0.025.
  return period / kTwoPi * std::asin(1.0f / amplitude);
}

// Entry i must name enumerator i. The assert below checks only the length, so two swapped names
// would still compile and break both lookups.
constexpr const char* kNames[] = {
    "Unset",     "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Ease::Count));

}  // namespace

// `s` is the overshoot for the Back curves and the amplitude for the Elastic ones; the rest ignore
// it. A NaN t fails the first test and gives 0.
float EaseValue(Ease ease, float t, float s, float period) {
  // Pinning both ends makes every curve hit its end points exactly, whatever float rounding the
  // formula below would give (OutBounce(1) is 0.99999994 otherwise).
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
    case Ease::Count:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2.0f);
    case Ease::InOutQuad:
      if (t < 0.5f) return 2.0f * t * t;
      return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      // The second half runs u from -1 to 0: t = 0.75 gives u = -0.5 and 0.5 * (-0.125 + 2) =
      // 0.9375. The InOut quart, quint and circ cases use the same shift.
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * u + 2.0f);
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return -0.5f * (u * u * u * u - 2.0f);
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * u * u * u + 2.0f);
    }
    case Ease::InExpo:
      // Tends to 2^-10, about 0.001, near t = 0; the early return supplies the exact 0. OutExpo
      // likewise stops short of 1 by itself.
      return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
      return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
    case Ease::InCirc:
      // t below 1 keeps the root's argument positive.
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return -0.5f * (std::sqrt(1.0f - 4.0f * t * t) - 1.0f);
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InElastic: {
      const float p = period > 0.0f ? period : 0.3f;
      // A local copy, because ElasticShift raises an amplitude below 1 in place and the formula
      // must use the raised value.
      float a = s;
      const float shift = ElasticShift(a, p);
      const float u = t - 1.0f;
      return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * kTwoPi / p));
    }
    case Ease::OutElastic: {
      const float p = period > 0.0f ? period : 0.3f;
      float a = s;
      const float shift = ElasticShift(a, p);
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
      // Runs on doubled time, centred on the middle of the tween; the default period is 1.5 x 0.3.
      const float p = period > 0.0f ? period : 0.45f;
      float a = s;
      const float shift = ElasticShift(a, p);
      const float u = 2.0f * t - 1.0f;
      if (u < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * kTwoPi / p));
      // At u = 0 the sine term is -1, so this half starts at 0.5, where the first one ends.
      return a * std::pow(2.0f, -10.0f * u) * std::sin((u - shift) * kTwoPi / p) * 0.5f + 1.0f;
    }
    case Ease::InBack:
      // Negative while t < s / (s + 1), about 0.63 for the default; t = 0.5 gives roughly -0.088.
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would halve the dip. The factor brings it back to
      // about 10% for the default overshoot.
      const float k = s * 1.525f;
      float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
      u -= 2.0f;
      return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InBounce:
      // OutBounce turned round in both time and value.
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // InBounce at double speed and half height: t = 0.25 gives (1 - 0.765625) * 0.5, about
      // 0.117.
      if (t < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f;
      return OutBounce(2.0f * t - 1.0f) * 0.5f + 0.5f;
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

const char* EaseName(Ease ease) {
  const auto i = static_cast<size_t>(ease);
  // The underlying type is unsigned, so one upper bound is enough; Count itself gives "Unknown".
  return i < static_cast<size_t>(Ease::Count) ? kNames[i] : "Unknown";
}

std::optional<Ease> EaseFromName(std::string_view name) {
  // Exact, case-sensitive match. "Unset" is found like the others, while "Unknown" gives nothing.
  for (size_t i = 0; i < static_cast<size_t>(Ease::Count); ++i)
    if (name == kNames[i]) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace ls
