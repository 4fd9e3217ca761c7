// ShakeTweener: a position shake as a chain of straight legs. Each leg runs from the previous
// offset to the next one (offsets relative to the value read at startup), with the tween's ease per
// leg (Linear by default). The last offset is zero, so a finished shake ends exactly where it began;
// a shake killed half-way leaves its offset in place. Built by Tweens::DOShakePosition, which draws
// the offsets from the engine's random generator.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace ls {

class Random;

class ShakeTweener final : public TweenBuilder<ShakeTweener> {
 public:
  using Getter = std::function<Vec3()>;
  using Setter = std::function<void(Vec3)>;

  // Offsets and leg durations, as the shake's parameters give them.
  struct Legs {
    std::vector<Vec3> offsets;
    std::vector<float> durations;  // they sum to the whole duration
  };
  // n = max(2, int(vibrato * duration)) legs. Without fadeOut every leg is equally long and every
  // offset has length `strength`; with fadeOut each offset is strength/n shorter than the one before
  // and leg i lasts in proportion to i + 1. The first direction is uniform in [0, 360) degrees, each
  // next one the previous - 180 +- randomness, in the XY plane; with `tiltZ` each offset is then
  // turned about Y by +-randomness (which moves part of it into z).
  static Legs MakeLegs(Random& random, float duration, float strength, int vibrato, float randomness,
                       bool fadeOut, bool tiltZ);

  ShakeTweener(TweenManager& m, const char* kind, Handle<Object> owner, Handle<Object> target, Getter get,
               Setter set, Legs legs, bool snapping);

  const Legs& legs() const { return legs_; }
  Vec3 startValue() const { return start_; }

 protected:
  bool Startup() override;
  bool Apply(float prevPosition, int prevCompletedLoops, int newCompletedSteps, bool useInverse,
             detail::UpdateMode mode) override;

 private:
  Getter get_;
  Setter set_;
  Legs legs_;
  bool snapping_ = false;
  Vec3 start_{};
};

}  // namespace ls
