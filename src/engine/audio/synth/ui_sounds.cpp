// Interface and reward sounds: bright, short, pitched in C major so they sit with the music.
#include <algorithm>

#include "engine/audio/synth/sounds.hpp"

namespace ls::synth {

// A pitch drop gives the click its snap: the sine starts at 1800 Hz and falls towards 1100 Hz,
// reaching about 1358 Hz after 10 ms. The noise layer decays four times faster, so it colours only
// the onset.
Buffer ButtonClick() {
  Buffer b(Frames(0.07));
  Osc o;
  Noise n(11);
  Biquad bp(Biquad::Type::Band, 3500.0, 1.2);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const double f = 1100.0 + 700.0 * std::exp(-t / 0.01);
    b[i] =
        0.8f * o.Sine(f) * Strike(t, 0.012, 0.0008) + 0.3f * bp.Process(n.Next()) * Strike(t, 0.003, 0.0003);
  }
  FadeEnds(b, 0.0, 0.01);
  Normalize(b, 0.7f);
  return b;
}

Buffer Money() {
  Buffer b(Frames(0.75));
  AddBell(b, 0.0, NoteHz(83), 0.16, 0.7f);    // B5
  // The second bell enters 75 ms after the first and five semitones higher, while the first still
  // rings.
  AddBell(b, 0.075, NoteHz(88), 0.22, 0.9f);  // E6
  // A faint shimmer an octave up gives the metallic coin edge.
  AddBell(b, 0.075, NoteHz(100), 0.05, 0.15f);
  FadeEnds(b, 0.0, 0.05);
  Normalize(b, 0.75f);
  return b;
}

Buffer LevelComplete() {
  Buffer b(Frames(1.9));
  struct Note {
    double at, hold;
    int midi;
  };
  // C5 E5 G5 up, then a held C major chord topped by C6.
  const Note notes[] = {{0.0, 0.12, 72},  {0.13, 0.12, 76}, {0.26, 0.12, 79}, {0.40, 1.05, 84},
                        {0.40, 1.05, 76}, {0.40, 1.05, 79}, {0.40, 1.05, 60}};
  // Each note gets its own oscillators and filter, so the four notes that start together at 0.40 s
  // keep separate phases and filter state.
  for (const Note& n : notes) {
    const size_t start = Frames(n.at);
    Osc saw, tri, vib;
    Biquad lp(Biquad::Type::Low, 2200.0, 0.8);
    const double hz = NoteHz(n.midi);
    for (size_t i = start; i < b.size(); ++i) {
      const double t = TimeOf(i - start);
      const float env = Adsr(t, 0.012, 0.15, 0.7f, n.hold, 0.35);
      // The t > hold test keeps a zero envelope at the start of the attack from ending the note
      // before it sounds.
      if (env <= 0.0f && t > n.hold) break;
      // Vibrato deepens over the first half second to 0.4 % of the pitch. A 0.12 s note reaches
      // only about 0.1 %, so the run stays plain and the held chord sways.
      const double wobble = 1.0 + 0.004 * std::min(t / 0.5, 1.0) * static_cast<double>(vib.Sine(5.5));
      const float s = 0.5f * lp.Process(saw.Saw(hz * wobble)) + 0.5f * tri.Triangle(hz * wobble);
      b[i] += env * s * (n.midi == 60 ? 0.6f : 0.35f);
    }
  }
  FadeEnds(b, 0.0, 0.05);
  Normalize(b, 0.8f);
  return b;
}

Buffer Star() {
  Buffer b(Frames(0.7));
  Osc sweep;
  for (size_t i = 0; i < Frames(0.09); ++i) {
    const double t = TimeOf(i);
    // The sweep rises from 1200 to 2600 Hz. Hold and release add up to 0.09 s, the length of the
    // loop, so it should fade out rather than be cut.
    b[i] += 0.3f * sweep.Sine(1200.0 + 1400.0 * t / 0.09) * Adsr(t, 0.005, 0.02, 0.8f, 0.07, 0.02);
  }
  AddBell(b, 0.07, NoteHz(88), 0.14, 0.8f);  // E6
  AddBell(b, 0.15, NoteHz(95), 0.2, 0.7f);   // B6
  // Tremolo makes it twinkle.
  for (size_t i = 0; i < b.size(); ++i)
    b[i] *= 1.0f - 0.25f * static_cast<float>(0.5 + 0.5 * std::sin(kTwoPi * 14.0 * TimeOf(i)));
  FadeEnds(b, 0.0, 0.05);
  Normalize(b, 0.75f);
  return b;
}

Buffer Celebrate() {
  Buffer b(Frames(1.5));
  const int run[] = {84, 88, 91, 96, 100, 103, 108};  // C6 up to C8, arpeggio of C major
  for (int k = 0; k < 7; ++k) AddBell(b, 0.055 * k, NoteHz(run[k]), 0.18, 0.5f);
  // Sparkles: random high pings, thinning out.
  Noise pick(77);
  for (int k = 0; k < 18; ++k) {
    // Multiplying two random values favours small results: the average is 0.25, so pings cluster
    // near 0.5 s and few come close to 1.2 s.
    const double at = 0.3 + 0.9 * static_cast<double>(pick.Unit()) * static_cast<double>(pick.Unit());
    const int midi = 96 + static_cast<int>(pick.Unit() * 12.0f);
    AddBell(b, at, NoteHz(midi), 0.06, 0.18f);
  }
  // A whoosh of air under it, rising.
  Noise n(78);
  Biquad bp;
  for (size_t i = 0; i < Frames(0.8); ++i) {
    const double t = TimeOf(i);
    // Retuned for every sample, the band climbs from 700 to 4700 Hz. The half-sine gain below is
    // zero at both ends, so the whoosh starts and stops without a step.
    bp.Set(Biquad::Type::Band, 700.0 + 4000.0 * t / 0.8, 1.5);
    b[i] += 0.35f * bp.Process(n.Next()) * static_cast<float>(std::sin(std::numbers::pi * t / 0.8));
  }
  FadeEnds(b, 0.0, 0.1);
  Normalize(b, 0.8f);
  return b;
}

Buffer Particle() {
  Buffer b(Frames(0.16));
  Osc o;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const double f = 260.0 + 800.0 * std::exp(-t / 0.015);
    b[i] = o.Sine(f) * Strike(t, 0.03, 0.001);
  }
  AddClick(b, 0.0, 0.4f, 31, 3200.0f);
  FadeEnds(b, 0.0, 0.02);
  Normalize(b, 0.7f);
  return b;
}

Buffer Picks() {
  Buffer b(Frames(0.16));
  Osc a, a2, c, c2;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const float first = Adsr(t, 0.003, 0.02, 0.6f, 0.045, 0.015);
    // The second note begins at 50 ms. Its time is negative until then, which relies on Adsr being
    // silent before zero.
    const float second = Adsr(t - 0.05, 0.003, 0.03, 0.5f, 0.05, 0.05);
    b[i] =
        first * (a.Sine(880.0) + 0.2f * a2.Sine(1760.0)) + second * (c.Sine(1318.5) + 0.2f * c2.Sine(2637.0));
  }
  FadeEnds(b, 0.0, 0.01);
  Normalize(b, 0.65f);
  return b;
}

}  // namespace ls::synth
