// The sounds of level 8's fittings, one each, so every pick says what was fitted: the light bar
// snapping on and powering up, a plastic barrier set down, a sheet-metal warning sign, a stretcher
// rolled in and latched, an extinguisher clamped into its bracket, a first-aid kit with its two
// catches, and a paint can shaken then sprayed. Short one-shots, each under 1.2 s.
#include <algorithm>

#include "engine/audio/synth/sounds.hpp"

namespace ls::synth {
namespace {

// A damped resonance (a hollow body or a ringing panel) struck at `at`.
void AddRing(Buffer& b, double at, double hz, double tau, float amp) {
  const size_t start = Frames(at);
  const size_t len = std::min(Frames(tau * 7.0), b.size() > start ? b.size() - start : 0);
  Osc o;
  for (size_t i = 0; i < len; ++i) b[start + i] += amp * o.Sine(hz) * Strike(TimeOf(i), tau);
}

// A burst of band-passed noise: the knock of a body, the scuff of a set-down.
void AddKnock(Buffer& b, double at, double hz, double q, double tau, float amp, uint32_t seed) {
  const size_t start = Frames(at);
  const size_t len = std::min(Frames(tau * 6.0), b.size() > start ? b.size() - start : 0);
  Noise n(seed);
  Biquad bp(Biquad::Type::Band, hz, q);
  for (size_t i = 0; i < len; ++i)
    b[start + i] += amp * bp.Process(n.Next()) * Strike(TimeOf(i), tau, 0.0008);
}

Buffer Finish(Buffer b) {
  FadeEnds(b, 0.003, 0.05);
  Normalize(b, 0.7f);
  return b;
}

}  // namespace

Buffer LightPlace() {
  // The bar's clips snap shut, then it powers up: a rising two-note chirp over a short buzz.
  Buffer b(Frames(0.8));
  AddClick(b, 0.01, 0.8f, 711, 3100.0);
  AddClick(b, 0.07, 0.6f, 712, 2700.0);
  AddKnock(b, 0.01, 900.0, 2.0, 0.02, 0.4f, 713);
  Osc chirp, buzz;
  for (size_t i = Frames(0.18); i < Frames(0.62); ++i) {
    const double t = TimeOf(i) - 0.18;
    const double hz = t < 0.14 ? 1320.0 + 800.0 * t / 0.14 : 1760.0;
    const float env = Adsr(t, 0.01, 0.05, 0.7f, 0.36, 0.08);
    b[i] += 0.35f * env * chirp.Sine(hz) + 0.08f * env * buzz.Square(120.0);
  }
  return Finish(std::move(b));
}

Buffer BarrierPlace() {
  // A hollow plastic barrier set down: a low hollow knock, a second smaller one as it settles.
  Buffer b(Frames(0.6));
  for (double at : {0.0, 0.16}) {
    const float a = at == 0.0 ? 1.0f : 0.45f;
    AddKnock(b, at + 0.005, 700.0, 1.2, 0.03, 0.8f * a, at == 0.0 ? 721 : 722);
    AddRing(b, at + 0.005, 310.0, 0.06, 0.5f * a);
    AddRing(b, at + 0.005, 540.0, 0.04, 0.3f * a);
  }
  return Finish(std::move(b));
}

Buffer SignalPlace() {
  // A sheet-metal warning sign: a bright clang of inharmonic partials that rings out, a rattle.
  Buffer b(Frames(1.0));
  AddKnock(b, 0.005, 2500.0, 1.0, 0.01, 0.6f, 731);
  const double partials[][3] = {
      {523.0, 0.30, 0.45}, {1187.0, 0.22, 0.3}, {1871.0, 0.15, 0.22}, {2794.0, 0.1, 0.15}};
  for (const auto& p : partials) AddRing(b, 0.005, p[0], p[1], static_cast<float>(p[2]));
  for (int k = 0; k < 3; ++k)
    AddKnock(b, 0.09 + 0.05 * k, 3200.0, 3.0, 0.006, 0.25f, 732 + static_cast<uint32_t>(k));
  return Finish(std::move(b));
}

Buffer StretcherPlace() {
  // A stretcher rolled in: small wheels rumbling and ticking, then two frame latches and a rattle.
  Buffer b(Frames(1.1));
  Noise n(741);
  Biquad roll(Biquad::Type::Band, 180.0, 1.0);
  for (size_t i = 0; i < Frames(0.55); ++i) {
    const double t = TimeOf(i);
    const float env =
        Smoothstep(static_cast<float>(t / 0.1)) * (1.0f - Smoothstep(static_cast<float>((t - 0.4) / 0.15)));
    b[i] += 0.7f * env * roll.Process(n.Next());
  }
  for (int k = 0; k < 7; ++k) AddClick(b, 0.04 + 0.07 * k, 0.18f, 742 + static_cast<uint32_t>(k), 1800.0);
  AddClick(b, 0.62, 0.9f, 750, 2200.0);
  AddRing(b, 0.62, 860.0, 0.05, 0.3f);
  AddClick(b, 0.74, 0.8f, 751, 2000.0);
  AddRing(b, 0.74, 930.0, 0.05, 0.25f);
  for (int k = 0; k < 4; ++k)
    AddKnock(b, 0.8 + 0.04 * k, 2600.0, 4.0, 0.005, 0.2f, 752 + static_cast<uint32_t>(k));
  return Finish(std::move(b));
}

Buffer ExtinguisherPlace() {
  // A full cylinder into its bracket: a heavy dull clunk with a low metal ring, the strap clamp,
  // and a short puff from the valve.
  Buffer b(Frames(0.9));
  AddThud(b, 0.005, 95.0, 0.07, 0.7f, 761);
  AddRing(b, 0.005, 612.0, 0.12, 0.3f);
  AddRing(b, 0.005, 1490.0, 0.06, 0.12f);
  AddClick(b, 0.28, 0.8f, 762, 1900.0);
  Noise n(763);
  Biquad hiss(Biquad::Type::High, 4000.0, 0.7);
  for (size_t i = Frames(0.4); i < Frames(0.7); ++i)
    b[i] += 0.25f * hiss.Process(n.Next()) * Adsr(TimeOf(i) - 0.4, 0.01, 0.08, 0.5f, 0.18, 0.1);
  return Finish(std::move(b));
}

Buffer KitPlace() {
  // A plastic first-aid case set down softly, then its two catches snapped shut, left and right.
  Buffer b(Frames(0.65));
  AddThud(b, 0.005, 150.0, 0.035, 0.5f, 771);
  AddKnock(b, 0.005, 1100.0, 1.5, 0.02, 0.4f, 772);
  AddClick(b, 0.25, 0.9f, 773, 2900.0);
  AddKnock(b, 0.25, 1600.0, 2.0, 0.012, 0.3f, 774);
  AddClick(b, 0.4, 0.9f, 775, 3300.0);
  AddKnock(b, 0.4, 1700.0, 2.0, 0.012, 0.3f, 776);
  return Finish(std::move(b));
}

Buffer PaintPlace() {
  // A paint can shaken (the mixing ball rattling three times), then one short spray.
  Buffer b(Frames(1.1));
  for (int k = 0; k < 3; ++k) {
    const double at = 0.02 + 0.14 * k;
    AddKnock(b, at, 2300.0, 6.0, 0.012, 0.7f, 781 + static_cast<uint32_t>(k));
    AddKnock(b, at + 0.03, 2100.0, 6.0, 0.01, 0.45f, 785 + static_cast<uint32_t>(k));
  }
  Noise n(789);
  Biquad hiss(Biquad::Type::High, 3000.0, 0.7);
  Biquad body(Biquad::Type::Band, 7000.0, 0.8);
  for (size_t i = Frames(0.55); i < Frames(1.05); ++i) {
    const float env = Adsr(TimeOf(i) - 0.55, 0.02, 0.1, 0.8f, 0.38, 0.1);
    b[i] += 0.5f * env * (0.6f * hiss.Process(n.Next()) + 0.4f * body.Process(n.Next()));
  }
  return Finish(std::move(b));
}

}  // namespace ls::synth
