/*
 * Mixes struck bells, clicks and thuds into a buffer the caller has already sized. Each helper
 * turns its start time into a frame and adds decaying sines, with seeded noise in the click and
 * thud, to what is already there, so hits can overlap and final levelling stays with the caller.
 */
#include <algorithm>

#include "engine/audio/synth/sounds.hpp"

namespace ls::synth {

void AddBell(Buffer& b, double at, double hz, double tau, float amp) {
  const size_t start = Frames(at);
  // The size test guards the unsigned subtraction, which would wrap for a start past the end. With
  // tau 0.22 at 0.48 s in a one-second buffer, 1.54 s is cut to 0.52 s.
  const size_t len = std::min(Frames(tau * 7.0), b.size() > start ? b.size() - start : 0);
  Osc o1, o2, o3;
  for (size_t i = 0; i < len; ++i) {
    const double t = TimeOf(i);
    const float s = o1.Sine(hz) * Strike(t, tau) + 0.35f * o2.Sine(2.0 * hz) * Strike(t, tau * 0.5) +
                    0.12f * o3.Sine(3.01 * hz) * Strike(t, tau * 0.3);
    b[start + i] += amp * s;
  }
}

void AddClick(Buffer& b, double at, float amp, uint32_t seed, double pingHz) {
  const size_t start = Frames(at);
  const size_t len = std::min(Frames(0.05), b.size() > start ? b.size() - start : 0);
  Noise n(seed);
  // Band-limited rather than high-passed: a tick, not a fizz up to 24 kHz.
  Biquad hp(Biquad::Type::Band, 3500.0, 0.9);
  Osc ping;
  for (size_t i = 0; i < len; ++i) {
    const double t = TimeOf(i);
    b[start + i] += amp * (1.2f * hp.Process(n.Next()) * Strike(t, 0.003, 0.0003) +
                           0.4f * ping.Sine(pingHz) * Strike(t, 0.006, 0.0005));
  }
}

void AddThud(Buffer& b, double at, double hz, double tau, float amp, uint32_t seed) {
  const size_t start = Frames(at);
  const size_t len = std::min(Frames(tau * 6.0), b.size() > start ? b.size() - start : 0);
  Noise n(seed);
  Biquad lp(Biquad::Type::Low, 500.0, 0.7);
  Osc o;
  for (size_t i = 0; i < len; ++i) {
    const double t = TimeOf(i);
    // Pitch starts at 1.6 times hz and falls towards it: 95 Hz begins at 152.
    const double f = hz * (1.0 + 0.6 * std::exp(-t / 0.02));
    b[start + i] +=
        amp * (o.Sine(f) * Strike(t, tau, 0.001) + 0.6f * lp.Process(n.Next()) * Strike(t, tau * 0.5, 0.001));
  }
}

}  // namespace ls::synth
