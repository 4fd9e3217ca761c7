// The sounds of level 3's picks: a new pane sliding into its frame, the warning light bar
// coming on, and a sticker peeling onto the body. Short one-shots, each under 1.3 s.
#include <algorithm>

#include "engine/audio/synth/sounds.hpp"

namespace ls::synth {

Buffer WindowChange() {
  // A soft rising whoosh as the pane slides, a rubbery seat as it lands, then a clean glass ring.
  Buffer b(Frames(1.0));
  Noise n(611);
  Biquad air(Biquad::Type::Band, 900.0, 0.9);
  for (size_t i = 0; i < Frames(0.5); ++i) {
    const double t = TimeOf(i);
    air.Set(Biquad::Type::Band, 700.0 + 2600.0 * t, 0.9);
    const float env = Smoothstep(static_cast<float>(t / 0.35)) * (1.0f - static_cast<float>(t / 0.5));
    b[i] += 0.55f * env * air.Process(n.Next());
  }
  AddThud(b, 0.45, 180.0, 0.035, 0.45f, 612);
  AddBell(b, 0.48, 2093.0, 0.22, 0.35f);
  AddBell(b, 0.5, 3136.0, 0.15, 0.18f);
  FadeEnds(b, 0.005, 0.05);
  Normalize(b, 0.7f);
  return b;
}

Buffer Siren() {
  // Two tones taking turns like the bar's two domes, a quick wail up into each, three times.
  Buffer b(Frames(1.2));
  Osc o, h;
  const double lo = 740.0, hi = 988.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const double slot = std::fmod(t, 0.4);
    const double base = slot < 0.2 ? lo : hi;
    // Each tone slides up into its pitch over its first 30 ms.
    const double hz = base * (1.0 - 0.12 * std::exp(-std::fmod(slot, 0.2) / 0.03));
    const float tone = 0.7f * o.Triangle(hz) + 0.18f * h.Square(hz);
    b[i] = tone * Adsr(t, 0.02, 0.1, 0.85f, 1.05, 0.15);
  }
  FadeEnds(b, 0.005, 0.03);
  Normalize(b, 0.55f);
  return b;
}

Buffer Sticker() {
  // The backing peels off (a crackly rip that rises), then the palm smooths it flat (a soft pat
  // and a short rub).
  Buffer b(Frames(0.8));
  Noise n(621), pop(622);
  Biquad rip(Biquad::Type::Band, 1500.0, 1.2);
  for (size_t i = 0; i < Frames(0.4); ++i) {
    const double t = TimeOf(i);
    rip.Set(Biquad::Type::Band, 1200.0 + 3500.0 * t, 1.2);
    // Crackle: the noise gated by sparse random pops, the way glue lets go.
    const float gate = pop.Unit() < 0.08f ? 1.0f : 0.25f;
    const float env = std::min(1.0f, static_cast<float>(t / 0.03)) * (1.0f - static_cast<float>(t / 0.4));
    b[i] += 0.7f * env * gate * rip.Process(n.Next());
  }
  AddThud(b, 0.47, 220.0, 0.03, 0.5f, 623);
  Biquad rub(Biquad::Type::Band, 2200.0, 0.8);
  for (size_t i = Frames(0.52); i < Frames(0.75); ++i) {
    const double t = TimeOf(i) - 0.52;
    b[i] += 0.18f * static_cast<float>(std::sin(std::numbers::pi * t / 0.23)) * rub.Process(n.Next());
  }
  FadeEnds(b, 0.003, 0.04);
  Normalize(b, 0.65f);
  return b;
}

}  // namespace ls::synth
