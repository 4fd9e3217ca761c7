// The sound of level 4's tyre pick: a new wheel going on. One-shot, under 1 s.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/sounds.hpp"

namespace ls::synth {

namespace {

// One run of an impact wrench: a motor whine that spins up, under hammer blows about 28 times a
// second (band-passed noise bursts), from `at` for `len` seconds.
void AddWrench(Buffer& b, double at, double len, uint32_t seed) {
  Noise n(seed);
  Osc motor;
  Biquad knock(Biquad::Type::Band, 1800.0, 1.4);
  const size_t i0 = Frames(at);
  for (size_t i = i0; i < std::min(b.size(), i0 + Frames(len)); ++i) {
    const double t = TimeOf(i) - at;
    const double spin = 1.0 - std::exp(-t / 0.05);  // the motor comes up to speed
    const double phase = std::fmod(t * 28.0, 1.0);
    const float blow = static_cast<float>(std::exp(-phase / 0.12));
    const float env =
        std::min(1.0f, static_cast<float>(t / 0.01)) * std::min(1.0f, static_cast<float>((len - t) / 0.04));
    b[i] += env * (0.55f * blow * knock.Process(n.Next()) + 0.16f * motor.Saw(140.0 + 120.0 * spin));
  }
}

}  // namespace

Buffer TyrePlace() {
  // The tyre thumps onto the hub, the wrench runs the nuts home in two bursts, a last tight click.
  Buffer b(Frames(0.9));
  AddThud(b, 0.01, 95.0, 0.07, 0.8f, 631);
  AddWrench(b, 0.16, 0.26, 632);
  AddWrench(b, 0.5, 0.18, 633);
  AddClick(b, 0.72, 0.45f, 634, 1900.0);
  FadeEnds(b, 0.003, 0.06);
  Normalize(b, 0.7f);
  return b;
}

}  // namespace ls::synth
