/*
 * Renders the library's clips by name and judges them by measurement instead of comparing them
 * with stored audio. Measure gives loudness, MeasureSteps gives the jump at a loop's wrap, and
 * Bands with SpectralDistance tells two sounds apart. Several tests walk SynthLibrary::All(), so a
 * new clip is held to the same limits without being named here, though the fixed counts must then
 * change. The last test sends the clips through WAV files and compares them with fresh renders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/audio/synth/dsp.hpp"
#include "engine/audio/synth/synth_library.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/log.hpp"

namespace ls {
namespace {

struct Stats {
  float peak = 0.0f;
  double rms = 0.0;
};

// Works on the interleaved data, so the channels share one peak and one rms. A clip with no
// samples gives 0 / 0, a NaN that fails the rms check.
Stats Measure(const AudioClip& c) {
  Stats s;
  double sum = 0.0;
  for (float x : c.data()) {
    s.peak = std::max(s.peak, std::fabs(x));
    sum += static_cast<double>(x) * static_cast<double>(x);
  }
  s.rms = std::sqrt(sum / static_cast<double>(c.data().size()));
  return s;
}

// The largest step inside a channel, the typical step, and the step from the last frame to the
// first (what a loop plays at its wrap).
struct Steps {
  double typical = 0.0;
  double join = 0.0;
};
Steps MeasureSteps(const AudioClip& c, int channel) {
  Steps s;
  double sum = 0.0;
  for (size_t i = 1; i < c.samples(); ++i) {
    const double d = static_cast<double>(c.At(i, channel) - c.At(i - 1, channel));
    sum += d * d;
  }
  // Root mean square of the steps, which weighs large steps more than a plain average would. n
  // samples have n - 1 steps, so at least two samples are needed.
  s.typical = std::sqrt(sum / static_cast<double>(c.samples() - 1));
  s.join = std::fabs(static_cast<double>(c.At(0, channel) - c.At(c.samples() - 1, channel)));
  return s;
}

TEST(SynthLibrary, EveryClipIsAudibleBoundedAndSized) {
  const auto& all = SynthLibrary::All();
  // Pins the size of the library; adding or removing a clip means changing this number.
  EXPECT_EQ(all.size(), 46u);
  for (const SynthClipInfo& info : all) {
    SCOPED_TRACE(info.name);
    AudioClipPtr clip = SynthLibrary::Make(info.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), info.name);
    const Stats s = Measure(*clip);
    EXPECT_LT(s.peak, 1.0f);
    EXPECT_GT(s.peak, 0.2f);
    // For scale, a single full-level sample in a 0.05 s mono clip at 48 kHz has an rms of 1 /
    // sqrt(2400), about 0.02, and fails.
    EXPECT_GT(s.rms, 0.03);  // not silent, not a lone click
    if (std::string(info.name) == "music") {
      EXPECT_EQ(clip->channels(), 2);
      EXPECT_GE(clip->length(), 16.0f);
      EXPECT_LE(clip->length(), 30.0f);
    } else {
      EXPECT_LE(clip->length(), 3.0f);
      EXPECT_GE(clip->length(), 0.05f);
    }
    // Loops may begin and end away from zero; what matters for them is that the two ends meet,
    // which the next test checks.
    if (!info.loop) {
      // One-shots start and end at rest, so they never click in or out.
      EXPECT_LT(std::fabs(clip->At(0, 0)), 0.05f);
      // Tighter than the bound at the start, where a fast attack may already have lifted the first
      // sample a little.
      EXPECT_LT(std::fabs(clip->At(clip->samples() - 1, 0)), 1e-3f);
    }
  }
}

TEST(SynthLibrary, LoopsJoinWithoutAJump) {
  int loops = 0;
  for (const SynthClipInfo& info : SynthLibrary::All()) {
    if (!info.loop) continue;
    ++loops;
    SCOPED_TRACE(info.name);
    AudioClipPtr clip = SynthLibrary::Make(info.name);
    // Channels are measured apart, so a jump in one cannot hide behind a smooth join in the other.
    for (int ch = 0; ch < clip->channels(); ++ch) {
      double mean = 0.0;
      for (size_t i = 0; i < clip->samples(); ++i) mean += static_cast<double>(clip->At(i, ch));
      EXPECT_LT(std::fabs(mean / static_cast<double>(clip->samples())), 1e-4);  // no offset under the loop
      const Steps s = MeasureSteps(*clip, ch);
      // The wrap may be at most four typical steps: with a typical step of 0.01 the limit is
      // 0.0401. The small constant leaves room for rounding in very smooth clips.
      EXPECT_LE(s.join, 4.0 * s.typical + 1e-4) << "join " << s.join << " typical " << s.typical;
    }
  }
  // Also guards against the loop above passing because the filter skipped everything.
  EXPECT_EQ(loops, 15);
}

TEST(SynthLibrary, SameNameSameSamples) {
  for (const char* name : {"water", "glass", "music", "celebrate"}) {
    AudioClipPtr a = SynthLibrary::Make(name);
    AudioClipPtr b = SynthLibrary::Make(name);
    // Two distinct clip objects, so the equal data below comes from repeatable rendering and not
    // from comparing a clip with itself.
    ASSERT_NE(a, b);
    EXPECT_EQ(a->data(), b->data()) << name;
  }
  EXPECT_NE(SynthLibrary::Make("ramp_up")->data(), SynthLibrary::Make("ramp_down")->data());
  EXPECT_EQ(SynthLibrary::Make("no_such_clip"), nullptr);
  EXPECT_TRUE(SynthLibrary::IsLoop("car_idle"));
  EXPECT_FALSE(SynthLibrary::IsLoop("engine_start"));
}

// Share of a clip's energy in each octave band from 62 Hz to 16 kHz: a coarse spectrum that two
// renders of one sound share and two different sounds do not.
std::vector<double> Bands(const AudioClip& c) {
  std::vector<double> e;
  double total = 0.0;
  // Doubling from 62.5 gives nine bands, the last at 16000 Hz; the next would be 32000.
  for (double hz = 62.5; hz < 20000.0; hz *= 2.0) {
    // A new filter for each band, so no state from the previous band leaks into this one.
    synth::Biquad bp(synth::Biquad::Type::Band, hz, 1.4);
    double sum = 0.0;
    for (size_t i = 0; i < c.samples(); ++i) {
      const double y = bp.Process(c.At(i, 0));
      sum += y * y;
    }
    e.push_back(sum);
    total += sum;
  }
  // Turns energies into shares that add up to 1, so playing the same sound louder does not change
  // its spectrum.
  for (double& x : e) x /= total;
  return e;
}

// Sum of the absolute differences between band shares: 0 for equal spectra, 2 when no band is
// shared. Moving a tenth of the energy from one band to another gives 0.2. Length and loudness do
// not count here.
double SpectralDistance(const AudioClip& a, const AudioClip& b) {
  const std::vector<double> x = Bands(a), y = Bands(b);
  double d = 0.0;
  for (size_t i = 0; i < x.size(); ++i) d += std::fabs(x[i] - y[i]);
  return d;
}

// The picks and tools that used to borrow another sound each have their own, unlike the one they
// borrowed and unlike each other: apart in spectrum or clearly apart in length.
TEST(SynthLibrary, EachPickAndToolHasItsOwnSound) {
  const std::vector<std::pair<std::string, std::string>> replaced = {{"light_place", "window_change"},
                                                                     {"barrier_place", "door_close"},
                                                                     {"signal_place", "door_close"},
                                                                     {"stretcher_place", "door_close"},
                                                                     {"extinguisher_place", "door_close"},
                                                                     {"kit_place", "door_close"},
                                                                     {"paint_place", "door_close"},
                                                                     {"grinder", "sanding"},
                                                                     {"heat_gun", "blower"}};
  std::vector<std::string> own;
  for (const auto& [name, old] : replaced) own.push_back(name);
  // These two borrowed sounds join the pairwise comparison; "sanding" and "blower" are compared
  // only with the tools that used them.
  own.push_back("door_close");
  own.push_back("window_change");
  std::map<std::string, AudioClipPtr> made;
  const auto clip = [&](const std::string& n) {
    // The map lookup inserts a null pointer for a new name, which is then filled in, so a clip is
    // rendered once and reused across the many pairs.
    AudioClipPtr& c = made[n];
    if (c == nullptr) c = SynthLibrary::Make(n);
    return c;
  };
  const auto apart = [&](const std::string& a, const std::string& b) {
    AudioClipPtr x = clip(a), y = clip(b);
    // ASSERT macros return nothing and cannot be used in a lambda that returns bool, so a missing
    // clip is reported here and the next line leaves before it is dereferenced.
    EXPECT_TRUE(x && y) << a << " " << b;
    if (!x || !y) return false;
    const double d = SpectralDistance(*x, *y);
    // Difference relative to the longer clip: 0.3 s against 0.5 s gives 0.4, enough to count as
    // apart even with equal spectra.
    const double lengths = std::fabs(x->length() - y->length()) / std::max(x->length(), y->length());
    return d > 0.25 || lengths > 0.25;
  };
  // Control for the measure: a clip against itself has both distances at 0. If this came out as
  // apart, the checks below would prove nothing.
  EXPECT_FALSE(apart("door_close", "door_close")) << "the measure tells a sound from itself";
  for (const auto& [name, old] : replaced) EXPECT_TRUE(apart(name, old)) << name << " sounds like " << old;
  for (size_t i = 0; i < own.size(); ++i)
    for (size_t j = i + 1; j < own.size(); ++j)
      EXPECT_TRUE(apart(own[i], own[j])) << own[i] << " vs " << own[j];
  EXPECT_TRUE(SynthLibrary::IsLoop("grinder"));
  EXPECT_TRUE(SynthLibrary::IsLoop("heat_gun"));
  EXPECT_FALSE(SynthLibrary::IsLoop("kit_place"));
}

// Writes every clip as a WAV (to $LIFTSHINE_AUDIO_DUMP when set, for listening and `sox stat`)
// and reads each back.
TEST(SynthLibrary, WavFilesRoundTrip) {
  const char* env = std::getenv("LIFTSHINE_AUDIO_DUMP");
  const std::string dir = env != nullptr ? env : ::testing::TempDir() + "/liftshine_synth";
  std::filesystem::create_directories(dir);
  Log log;
  ASSERT_TRUE(SynthLibrary::WriteAll(dir, log));
  for (const SynthClipInfo& info : SynthLibrary::All()) {
    AudioClipPtr made = SynthLibrary::Make(info.name);
    AudioClipPtr back = LoadWav(dir + "/" + info.name + ".wav", log);
    ASSERT_NE(back, nullptr) << info.name;
    // The loaded clip is expected to take its name from the file, without directory or extension.
    EXPECT_EQ(back->name(), info.name);
    EXPECT_EQ(back->channels(), made->channels());
    ASSERT_EQ(back->samples(), made->samples()) << info.name;
    // Checks a sample of the data to save time. The stride is odd, so in a stereo clip it lands on
    // left and right in turn.
    for (size_t i = 0; i < made->data().size(); i += 997)
      ASSERT_NEAR(back->data()[i], made->data()[i], 2.0f / 32767.0f) << info.name << " at " << i;
  }
  EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace ls
