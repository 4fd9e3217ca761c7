#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/synth/synth_library.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/log.hpp"

namespace ls {
namespace {

struct Stats {
  float peak = 0.0f;
  double rms = 0.0;
};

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
  s.typical = std::sqrt(sum / static_cast<double>(c.samples() - 1));
  s.join = std::fabs(static_cast<double>(c.At(0, channel) - c.At(c.samples() - 1, channel)));
  return s;
}

TEST(SynthLibrary, EveryClipIsAudibleBoundedAndSized) {
  const auto& all = SynthLibrary::All();
  EXPECT_EQ(all.size(), 37u);
  for (const SynthClipInfo& info : all) {
    SCOPED_TRACE(info.name);
    AudioClipPtr clip = SynthLibrary::Make(info.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), info.name);
    const Stats s = Measure(*clip);
    EXPECT_LT(s.peak, 1.0f);
    EXPECT_GT(s.peak, 0.2f);
    EXPECT_GT(s.rms, 0.03);  // not silent, not a lone click
    if (std::string(info.name) == "music") {
      EXPECT_EQ(clip->channels(), 2);
      EXPECT_GE(clip->length(), 16.0f);
      EXPECT_LE(clip->length(), 30.0f);
    } else {
      EXPECT_LE(clip->length(), 3.0f);
      EXPECT_GE(clip->length(), 0.05f);
    }
    if (!info.loop) {
      // One-shots start and end at rest, so they never click in or out.
      EXPECT_LT(std::fabs(clip->At(0, 0)), 0.05f);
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
    for (int ch = 0; ch < clip->channels(); ++ch) {
      double mean = 0.0;
      for (size_t i = 0; i < clip->samples(); ++i) mean += static_cast<double>(clip->At(i, ch));
      EXPECT_LT(std::fabs(mean / static_cast<double>(clip->samples())), 1e-4);  // no offset under the loop
      const Steps s = MeasureSteps(*clip, ch);
      EXPECT_LE(s.join, 4.0 * s.typical + 1e-4) << "join " << s.join << " typical " << s.typical;
    }
  }
  EXPECT_EQ(loops, 13);
}

TEST(SynthLibrary, SameNameSameSamples) {
  for (const char* name : {"water", "glass", "music", "celebrate"}) {
    AudioClipPtr a = SynthLibrary::Make(name);
    AudioClipPtr b = SynthLibrary::Make(name);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->data(), b->data()) << name;
  }
  EXPECT_NE(SynthLibrary::Make("ramp_up")->data(), SynthLibrary::Make("ramp_down")->data());
  EXPECT_EQ(SynthLibrary::Make("no_such_clip"), nullptr);
  EXPECT_TRUE(SynthLibrary::IsLoop("car_idle"));
  EXPECT_FALSE(SynthLibrary::IsLoop("engine_start"));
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
    EXPECT_EQ(back->name(), info.name);
    EXPECT_EQ(back->channels(), made->channels());
    ASSERT_EQ(back->samples(), made->samples()) << info.name;
    for (size_t i = 0; i < made->data().size(); i += 997)
      ASSERT_NEAR(back->data()[i], made->data()[i], 2.0f / 32767.0f) << info.name << " at " << i;
  }
  EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace ls
