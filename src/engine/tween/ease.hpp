// Ease: the standard Penner curves, evaluated on normalised time t in [0, 1]. Every curve is 0 at
// t = 0 and exactly 1 at t = 1 (the end value of a tween is then written exactly). The Back curves
// take an overshoot (default 1.70158); the Elastic curves take an amplitude (the same parameter)
// and a period as a fraction of the duration (0 means the usual 0.3, or 0.45 for InOutElastic).
// `Unset` stands for "the project-wide default" and is resolved when a tween is created.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ls {

enum class Ease : uint8_t {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Count
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased value of t (clamped to [0, 1]). `Unset` evaluates as Linear: callers resolve it first.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);

// "OutQuad" and so on; "Unknown" out of range.
const char* EaseName(Ease ease);
// The ease of a name as EaseName spells it (scene data names eases), or nothing.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace ls
