// Building blocks of the synthesizer: a seeded noise source, oscillators with sweeps, envelopes,
// one-pole and biquad filters, and buffer helpers (normalise, fades, seamless loops). Everything
// is a pure function of its inputs and seeds, so a clip comes out the same sample for sample on
// every run. The noise here is a fixed signal of each clip, not game randomness, which is why it
// has its own generator instead of the engine's.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace ls::synth {

constexpr double kRate = 48000.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
using Buffer = std::vector<float>;

inline size_t Frames(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
inline double TimeOf(size_t frame) { return static_cast<double>(frame) / kRate; }
inline double NoteHz(int midi) { return 440.0 * std::exp2(static_cast<double>(midi - 69) / 12.0); }

// xorshift32, white in [-1, 1).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }
  // Uniform in [0, 1).
  float Unit() { return 0.5f * (Next() + 1.0f); }

 private:
  uint32_t state_;
};

// Phase accumulator: call with the frequency of each sample, so sweeps stay continuous.
class Osc {
 public:
  explicit Osc(double phase = 0.0) : phase_(phase) {}
  float Sine(double hz) { return static_cast<float>(std::sin(kTwoPi * Advance(hz))); }
  float Triangle(double hz) {
    const double p = Advance(hz);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
  }
  // Band-limited (polyBLEP) so high notes do not alias into harshness.
  float Saw(double hz) {
    const double dt = hz / kRate;
    const double p = Advance(hz);
    return static_cast<float>(2.0 * p - 1.0 - Blep(p, dt));
  }
  float Square(double hz) {
    const double dt = hz / kRate;
    const double p = Advance(hz);
    double q = p < 0.5 ? 1.0 : -1.0;
    q += Blep(p, dt);
    q -= Blep(std::fmod(p + 0.5, 1.0), dt);
    return static_cast<float>(q);
  }

 private:
  // Returns the phase before the step, in [0, 1).
  double Advance(double hz) {
    const double p = phase_;
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return p;
  }
  static double Blep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }
  double phase_;
};

// Attack, decay to sustain while held, then release; 0 outside the note.
inline float Adsr(double t, double a, double d, float s, double hold, double r) {
  if (t < 0.0) return 0.0f;
  float level;
  if (t < a) {
    level = static_cast<float>(t / a);
  } else if (t < a + d) {
    level = 1.0f - (1.0f - s) * static_cast<float>((t - a) / d);
  } else {
    level = s;
  }
  if (t < hold) return level;
  const double held = std::max(hold, 0.0);
  const float atRelease = Adsr(held - 1e-9, a, d, s, held + 1.0, r);
  const double since = t - held;
  return since >= r ? 0.0f : atRelease * static_cast<float>(1.0 - since / r);
}

// Sharp attack (2 ms, so it does not click) then exponential decay with time constant tau.
inline float Strike(double t, double tau, double attack = 0.002) {
  if (t < 0.0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / tau));
}

inline float Smoothstep(float x) {
  x = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
  return x * x * (3.0f - 2.0f * x);
}

class OnePole {
 public:
  explicit OnePole(float cutoffHz = 1000.0f) { SetCutoff(cutoffHz); }
  void SetCutoff(float hz) {
    a_ = static_cast<float>(1.0 - std::exp(-kTwoPi * static_cast<double>(hz) / kRate));
  }
  float Low(float x) { return y_ += a_ * (x - y_); }
  float High(float x) { return x - Low(x); }

 private:
  float a_ = 0.0f;
  float y_ = 0.0f;
};

// RBJ cookbook biquad, computed in double so low cut-offs stay stable.
class Biquad {
 public:
  enum class Type { Low, High, Band };
  Biquad() = default;
  Biquad(Type type, double hz, double q) { Set(type, hz, q); }
  void Set(Type type, double hz, double q) {
    const double w = kTwoPi * hz / kRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (type) {
      case Type::Low:
        b0 = (1.0 - cw) / 2.0;
        b1 = 1.0 - cw;
        b2 = b0;
        break;
      case Type::High:
        b0 = (1.0 + cw) / 2.0;
        b1 = -(1.0 + cw);
        b2 = b0;
        break;
      case Type::Band:
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
  }
  float Process(float xf) {
    const double x = static_cast<double>(xf);
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// Scales so the largest |sample| is `peak` (a silent buffer stays silent).
void Normalize(Buffer& b, float peak);
// Evens out loudness across clips: scales toward `rms` but never lets the peak pass `maxPeak`
// (spiky sounds such as crackles end up quieter than their target rather than clipped).
void Level(Buffer& b, float rms, float maxPeak);
// Subtracts each channel's mean (interleaved `channels`).
void RemoveMean(Buffer& b, int channels);
// Short linear fades at both ends, so a one-shot starts and ends at zero.
void FadeEnds(Buffer& b, double inSeconds, double outSeconds);
// `b` holds loopFrames + crossfade frames; its tail is blended into its head with an equal-power
// crossfade and cut to loopFrames, so the last sample runs into the first as in the raw signal.
void MakeSeamless(Buffer& b, size_t loopFrames, size_t crossfade);

// A tool's loop: `sample(t)` rendered for 2 s and a 0.2 s tail that is folded into the head, so
// the loop repeats without a seam, normalised to `peak`.
template <class Fn>
Buffer ToolLoop(Fn&& sample, float peak) {
  const size_t loop = Frames(2.0);
  const size_t fold = Frames(0.2);
  Buffer b(loop + fold);
  for (size_t i = 0; i < b.size(); ++i) b[i] = sample(TimeOf(i));
  MakeSeamless(b, loop, fold);
  Normalize(b, peak);
  return b;
}
// Adds `src` (interleaved, `channels`) into `dst` at `frame`, wrapping past the end (music tails).
void AddWrapped(Buffer& dst, int channels, size_t frame, const Buffer& src, float gainL, float gainR);

}  // namespace ls::synth
