// The music loop: eight bars in C major at 100 beats a minute (19.2 s), keys, bass, a bell melody
// and light drums. Every note is rendered on its own and added into the loop with wrap-around, so
// the tails of the last bar ring on into the first and the loop has no seam.
#include <algorithm>
#include <map>
#include <tuple>

#include "engine/audio/synth/sounds.hpp"

namespace ls::synth {
namespace {

constexpr double kBeat = 0.6;  // 100 bpm: 28800 frames a beat
constexpr int kBars = 8;

struct Chord {
  int root;      // bass note
  int notes[3];  // keys voicing around middle C
};
// C G Am F | C G F G — the last G leads back to C.
constexpr Chord kChords[kBars] = {{36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}},
                                  {41, {60, 65, 69}}, {36, {60, 64, 67}}, {43, {59, 62, 67}},
                                  {41, {60, 65, 69}}, {43, {59, 62, 67}}};

struct MelodyNote {
  double beat;  // from the start of the loop
  double len;
  int midi;
};
constexpr MelodyNote kMelody[] = {
    {0, 1, 76},    {1, .5, 79},    {1.5, .5, 76},  {2, 1, 74},    {3, 1, 72},   // C
    {4, 1, 74},    {5, 1, 79},     {6, .5, 74},    {6.5, .5, 76}, {7, 1, 74},   // G
    {8, 1, 72},    {9, .5, 76},    {9.5, .5, 81},  {10, 1, 79},   {11, 1, 76},  // Am
    {12, 1.5, 81}, {13.5, .5, 79}, {14, 1, 77},    {15, 1, 76},                 // F
    {16, .5, 76},  {16.5, .5, 79}, {17, 1, 84},    {18, 1, 79},   {19, 1, 76},  // C
    {20, 1, 74},   {21, .5, 79},   {21.5, .5, 81}, {22, 2, 79},                 // G
    {24, .5, 81},  {24.5, .5, 79}, {25, 1, 77},    {26, 1, 81},   {27, 1, 84},  // F
    {28, 1, 83},   {29, 1, 81},    {30, 1, 79},    {31, 1, 74},                 // G
};

Buffer Keys(int midi, double hold) {
  Buffer b(Frames(hold + 0.6));
  Osc a, c, d;
  const double hz = NoteHz(midi);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const float env = Strike(t, 0.45, 0.004) * Adsr(t, 0.0001, 0.0, 1.0f, hold, 0.25);
    b[i] = env * (a.Sine(hz) + 0.3f * c.Sine(2.0 * hz) * Strike(t, 0.2) +
                  0.08f * d.Sine(3.0 * hz) * Strike(t, 0.1));
  }
  return b;
}

Buffer Bass(int midi, double hold) {
  Buffer b(Frames(hold + 0.1));
  Osc tri, sine;
  OnePole lp(900.0f);
  const double hz = NoteHz(midi);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const float env = Adsr(t, 0.006, 0.12, 0.7f, hold, 0.08);
    b[i] = env * lp.Low(0.6f * tri.Triangle(hz) + 0.6f * sine.Sine(hz));
  }
  return b;
}

Buffer Bell(int midi, double hold) {
  Buffer b(Frames(hold + 0.8));
  Osc a, c;
  const double hz = NoteHz(midi);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const float env = Strike(t, 0.5, 0.003) * Adsr(t, 0.0001, 0.0, 1.0f, hold, 0.3);
    b[i] = env * (a.Sine(hz) + 0.25f * c.Sine(4.0 * hz) * Strike(t, 0.05));
  }
  return b;
}

// Lengths run until the decay is below -45 dB, so no note is cut off with a click.
Buffer Kick() {
  Buffer b(Frames(0.5));
  Osc o;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    b[i] = o.Sine(45.0 + 70.0 * std::exp(-t / 0.03)) * Strike(t, 0.09, 0.001);
  }
  return b;
}

Buffer Snare(uint32_t seed) {
  Buffer b(Frames(0.35));
  Noise n(seed);
  Biquad bp(Biquad::Type::Band, 1900.0, 0.8);
  Osc body;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    b[i] = bp.Process(n.Next()) * Strike(t, 0.055, 0.001) + 0.3f * body.Sine(190.0) * Strike(t, 0.04, 0.001);
  }
  return b;
}

Buffer Hat(uint32_t seed) {
  Buffer b(Frames(0.08));
  Noise n(seed);
  Biquad hp(Biquad::Type::High, 7500.0, 0.7);
  for (size_t i = 0; i < b.size(); ++i) b[i] = hp.Process(n.Next()) * Strike(TimeOf(i), 0.014, 0.0005);
  return b;
}

size_t At(double beat) { return Frames(beat * kBeat); }

// Chords and drums repeat, so each distinct note is rendered once and reused.
class NoteCache {
 public:
  const Buffer& Get(int instrument, int midi, double hold, Buffer (*make)(int, double)) {
    const auto key = std::make_tuple(instrument, midi, Frames(hold));
    auto it = notes_.find(key);
    if (it == notes_.end()) it = notes_.emplace(key, make(midi, hold)).first;
    return it->second;
  }

 private:
  std::map<std::tuple<int, int, size_t>, Buffer> notes_;
};

}  // namespace

Buffer Music() {
  const size_t frames = Frames(kBars * 4 * kBeat);
  Buffer b(frames * 2, 0.0f);
  NoteCache cache;
  const Buffer kick = Kick();
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& ch = kChords[bar];
    const double b0 = bar * 4.0;
    // Keys bounce on 1, the "and" of 2, and 4.
    const double hits[] = {0.0, 1.5, 3.0};
    const double holds[] = {1.2, 1.2, 0.8};
    for (int h = 0; h < 3; ++h)
      for (int k = 0; k < 3; ++k)
        AddWrapped(b, 2, At(b0 + hits[h]), cache.Get(0, ch.notes[k], holds[h] * kBeat, &Keys),
                   k == 0 ? 0.13f : 0.09f, k == 2 ? 0.13f : 0.09f);
    // Bass: root, root, fifth, octave.
    const double bassBeats[] = {0.0, 1.5, 2.5, 3.0};
    const int bassNotes[] = {ch.root, ch.root, ch.root + 7, ch.root + 12};
    for (int k = 0; k < 4; ++k)
      AddWrapped(b, 2, At(b0 + bassBeats[k]), cache.Get(1, bassNotes[k], 0.4 * kBeat, &Bass), 0.28f, 0.28f);
    // Drums: kick on 1 and 3, a soft snare on 2 and 4, hats on the eighths.
    for (int beat = 0; beat < 4; ++beat) {
      if (beat % 2 == 0) AddWrapped(b, 2, At(b0 + beat), kick, 0.45f, 0.45f);
      if (beat % 2 == 1)
        AddWrapped(b, 2, At(b0 + beat), Snare(static_cast<uint32_t>(300 + bar * 4 + beat)), 0.14f, 0.12f);
      for (int e = 0; e < 2; ++e)
        AddWrapped(b, 2, At(b0 + beat + 0.5 * e), Hat(static_cast<uint32_t>(400 + bar * 8 + beat * 2 + e)),
                   e == 1 ? 0.05f : 0.035f, e == 1 ? 0.07f : 0.05f);
    }
  }
  for (const MelodyNote& m : kMelody)
    AddWrapped(b, 2, At(m.beat), cache.Get(2, m.midi, m.len * kBeat * 0.9, &Bell), 0.16f, 0.2f);
  Normalize(b, 0.7f);
  return b;
}

}  // namespace ls::synth
