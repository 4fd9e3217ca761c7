// The lift, the engine, doors, hood and trash: mechanical sounds built from low oscillators,
// firing pulses and filtered noise.
#include <algorithm>

#include "engine/audio/synth/sounds.hpp"

namespace ls::synth {
namespace {

// The lift's motor: a buzzing fundamental with its harmonics and a faint gear whine.
Buffer Motor(double seconds, double fromHz, double toHz, uint32_t seed) {
  Buffer b(Frames(seconds));
  Osc saw, second, whine;
  OnePole lp(700.0f);
  Noise n(seed);
  Biquad hiss(Biquad::Type::Band, 3000.0, 0.8);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const double f =
        fromHz + (toHz - fromHz) * static_cast<double>(Smoothstep(static_cast<float>(t / seconds)));
    b[i] = 0.6f * lp.Low(saw.Saw(f)) + 0.3f * second.Sine(2.0 * f) + 0.07f * whine.Sine(9.0 * f) +
           0.05f * hiss.Process(n.Next());
  }
  FadeEnds(b, 0.08, 0.2);
  Normalize(b, 0.7f);
  return b;
}

// An engine at a firing rate that may change over time: each firing is a short burst of
// low-passed noise and a low thump, over a rumble at the firing rate.
class EngineVoice {
 public:
  explicit EngineVoice(uint32_t seed) : noise_(seed), jitter_(seed + 1) {}
  float Next(double firingHz) {
    phase_ += firingHz / kRate;
    if (phase_ >= 1.0) {
      phase_ -= 1.0;
      since_ = 0.0;
      amp_ = 0.8f + 0.35f * jitter_.Unit();
    }
    since_ += 1.0 / kRate;
    const float pulse = amp_ * Strike(since_, 0.011, 0.001);
    const float burst = lp_.Low(noise_.Next()) * pulse;
    const float thump = pulse * static_cast<float>(std::sin(kTwoPi * 70.0 * since_));
    const float rumble = rumbleLp_.Low(rumble_.Saw(firingHz));
    // Each thump starts on a positive half-wave; the high-pass keeps that from adding up to DC.
    return dc_.High(0.9f * burst + 0.6f * thump + 0.5f * rumble);
  }

 private:
  Noise noise_;
  Noise jitter_;
  OnePole lp_{600.0f};
  OnePole rumbleLp_{250.0f};
  OnePole dc_{20.0f};
  Osc rumble_;
  double phase_ = 0.0;
  double since_ = 1.0;
  float amp_ = 1.0f;
};

}  // namespace

Buffer RampUp() { return Motor(2.0, 62.0, 104.0, 41); }
Buffer RampDown() { return Motor(2.0, 104.0, 62.0, 42); }

Buffer CarIdle() {
  // 25 firings a second (a four-cylinder at 750 rpm), so 2 s holds a whole number of them.
  const size_t loop = Frames(2.0);
  const size_t fade = Frames(0.15);
  Buffer b(loop + fade);
  EngineVoice engine(51);
  for (size_t i = 0; i < b.size(); ++i) b[i] = engine.Next(25.0);
  MakeSeamless(b, loop, fade);
  Normalize(b, 0.6f);
  return b;
}

Buffer EngineStart() {
  Buffer b(Frames(1.8));
  Osc starter;
  OnePole starterLp(900.0f);
  EngineVoice engine(61);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    // The starter whirs with compression pulses for 0.7 s.
    if (t < 0.75) {
      const float crank = 0.55f + 0.45f * static_cast<float>(std::fabs(std::sin(kTwoPi * 4.5 * t)));
      const float env = Adsr(t, 0.03, 0.1, 1.0f, 0.65, 0.1);
      b[i] += 0.5f * env * crank * starterLp.Low(starter.Saw(170.0 + 30.0 * t));
    }
    // Then it catches: revs up to 60 firings a second and settles back to idle.
    if (t >= 0.6) {
      const double u = t - 0.6;
      const double rate = 25.0 + 35.0 * std::exp(-u / 0.35) * std::min(u / 0.08, 1.0);
      b[i] += engine.Next(rate) * Smoothstep(static_cast<float>(u / 0.05));
    }
  }
  FadeEnds(b, 0.005, 0.3);
  Normalize(b, 0.75f);
  return b;
}

Buffer DoorOpen() {
  Buffer b(Frames(0.75));
  AddClick(b, 0.0, 0.7f, 71);
  // The hinge creaks: a narrow band around a wobbling saw.
  Osc saw;
  Biquad bp(Biquad::Type::Band, 900.0, 2.0);
  Noise n(72);
  OnePole air(800.0f);
  for (size_t i = Frames(0.05); i < b.size(); ++i) {
    const double t = TimeOf(i) - 0.05;
    const double f = 210.0 + 25.0 * std::sin(kTwoPi * 6.0 * t) + 40.0 * t;
    const float env = Adsr(t, 0.06, 0.2, 0.6f, 0.45, 0.2);
    b[i] += env * (0.45f * bp.Process(saw.Saw(f)) + 0.2f * air.Low(n.Next()));
  }
  FadeEnds(b, 0.0, 0.05);
  Normalize(b, 0.7f);
  return b;
}

Buffer DoorClose() {
  Buffer b(Frames(0.5));
  AddThud(b, 0.0, 65.0f, 0.07, 1.0f, 81);
  AddClick(b, 0.035, 0.5f, 82, 1900.0f);
  FadeEnds(b, 0.0, 0.05);
  Normalize(b, 0.8f);
  return b;
}

Buffer HoodOpen() {
  Buffer b(Frames(0.85));
  AddClick(b, 0.0, 0.6f, 91, 1600.0f);
  AddThud(b, 0.01, 150.0f, 0.03, 0.4f, 92);
  // The gas struts hiss as the hood rises, with a metal creak on top.
  Noise n(93);
  Biquad bp;
  Osc saw;
  Biquad creak(Biquad::Type::Band, 1200.0, 3.0);
  for (size_t i = Frames(0.08); i < b.size(); ++i) {
    const double t = TimeOf(i) - 0.08;
    bp.Set(Biquad::Type::Band, 800.0 + 900.0 * t, 1.2);
    const float env = Adsr(t, 0.1, 0.2, 0.7f, 0.5, 0.2);
    b[i] += env * (0.35f * bp.Process(n.Next()) + 0.25f * creak.Process(saw.Saw(300.0 + 90.0 * t)));
  }
  FadeEnds(b, 0.0, 0.05);
  Normalize(b, 0.7f);
  return b;
}

Buffer HoodClose() {
  Buffer b(Frames(0.65));
  AddThud(b, 0.0, 55.0f, 0.09, 1.0f, 101);
  // The hood's sheet metal rings briefly.
  const double partials[] = {320.0f, 870.0f, 1430.0f};
  const double taus[] = {0.15, 0.09, 0.06};
  for (int k = 0; k < 3; ++k) {
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) b[i] += 0.22f * o.Sine(partials[k]) * Strike(TimeOf(i), taus[k]);
  }
  AddClick(b, 0.02, 0.4f, 102, 1700.0f);
  FadeEnds(b, 0.0, 0.05);
  Normalize(b, 0.8f);
  return b;
}

Buffer Trash() {
  Buffer b(Frames(0.42));
  Noise pick(111);
  // Crumpling: a dozen short crackles of band-passed noise.
  for (int k = 0; k < 14; ++k) {
    const size_t start = Frames(0.28 * static_cast<double>(pick.Unit()));
    Biquad bp(Biquad::Type::Band, 1500.0 + 3000.0 * static_cast<double>(pick.Unit()), 2.0);
    Noise n(112 + static_cast<uint32_t>(k));
    const float amp = 0.4f + 0.6f * pick.Unit();
    for (size_t i = 0; i < Frames(0.025) && start + i < b.size(); ++i)
      b[start + i] += amp * bp.Process(n.Next()) * Strike(TimeOf(i), 0.006, 0.0005);
  }
  AddThud(b, 0.04, 120.0f, 0.04, 0.6f, 130);
  FadeEnds(b, 0.0, 0.04);
  Normalize(b, 0.7f);
  return b;
}

Buffer TrashFall() {
  Buffer b(Frames(0.75));
  // A cartoon fall: a whistle sliding down, then the landing.
  Osc o;
  for (size_t i = 0; i < Frames(0.5); ++i) {
    const double t = TimeOf(i);
    const double f = 1400.0 * std::pow(0.25, t / 0.5);
    b[i] += 0.35f * o.Sine(f) * Adsr(t, 0.03, 0.1, 0.8f, 0.45, 0.05);
  }
  AddThud(b, 0.5, 90.0f, 0.05, 0.9f, 141);
  AddClick(b, 0.51, 0.4f, 142, 1200.0f);
  AddClick(b, 0.56, 0.25f, 143, 1500.0f);
  FadeEnds(b, 0.0, 0.04);
  Normalize(b, 0.7f);
  return b;
}

}  // namespace ls::synth
