// Random: the one seeded generator every random draw of the game goes through, so a run with the
// same seed replays exactly. Range rules follow the engine: integer ranges exclude the maximum
// (and give `min` when min == max), float ranges include both ends.
#pragma once

#include <cstdint>

#include "engine/core/math.hpp"

namespace ls {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { SetSeed(seed); }
  void SetSeed(uint64_t seed);

  uint64_t NextU64();
  // [0, 1] both ends included.
  float value();
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  Vec2 insideUnitCircle();
  Vec2 onUnitCircle();

 private:
  uint64_t s_[4] = {};
};

}  // namespace ls
