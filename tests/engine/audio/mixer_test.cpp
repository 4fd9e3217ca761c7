/*
 * Checks the limiter curve, voice mixing, offline rendering and WAV input and output. The limiter
 * and voice tests drive a bare Mixer directly, with commands and a buffer they own. The fixture
 * tests advance engine frames and compare the audio system's frame counter and recording with the
 * time that passed. The WAV tests load a written recording, broken inputs and a hand-built file,
 * and catch errors through a log sink.
 */
#include "engine/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio_fixture.hpp"
#include "engine/audio/wav.hpp"

namespace ls::test {
namespace {

TEST(MixerLimit, LinearBelowTheKneeAndNeverReachesOne) {
  // Exact equality: up to and including 0.8 on either side the limiter must not alter a sample.
  for (float x : {0.0f, 0.1f, -0.5f, 0.8f, -0.8f}) EXPECT_EQ(Mixer::Limit(x), x);
  float prev = 0.8f;
  for (float x = 0.81f; x < 50.0f; x *= 1.1f) {
    const float y = Mixer::Limit(x);
    // Close to 1 neighbouring results can round to the same float, so a strict rise is required
    // only below 1.5.
    if (x < 1.5f) {
      EXPECT_GT(y, prev) << x;  // still rising: louder stays louder
    } else {
      EXPECT_GE(y, prev) << x;
    }
    EXPECT_LT(y, 1.0f) << x;
    EXPECT_EQ(Mixer::Limit(-x), -y);
    prev = y;
  }
  EXPECT_LT(Mixer::Limit(1e30f), 1.0f);
}

TEST(MixerRender, ManyLoudVoicesStayBounded) {
  Mixer m;
  auto clip = ConstantClip(0.9f, 0.1);
  AudioCommand src;
  src.kind = AudioCommand::Kind::SetSource;
  src.source = 1;
  m.Apply(src);
  for (uint32_t v = 1; v <= 20; ++v) {
    AudioCommand play;
    play.kind = AudioCommand::Kind::Play;
    play.source = 1;
    play.voice = v;
    play.clip = clip.get();
    m.Apply(play);
  }
  // 0.1 s is 4800 frames at 48 kHz; the 100 extra stereo frames run past the clip's end, so the
  // voices finish within this one Render.
  std::vector<float> out(2 * 4800 + 2 * 100);
  m.Render(out.data(), out.size() / 2);
  for (float s : out) ASSERT_LT(std::fabs(s), 1.0f);
  // At unit gain 20 voices of 0.9 add up to 18, so the limiter should already hold the first
  // sample just under 1.
  EXPECT_GT(out[0], 0.99f);
  std::vector<uint32_t> ended;
  m.TakeEnded(ended);
  EXPECT_EQ(ended.size(), 20u);
  EXPECT_EQ(m.voiceCount(), 0u);
}

// 1/70 s frames do not hold a whole number of samples; the fractions must carry over.
class OfflineStepTest : public AudioTest {
 protected:
  OfflineStepTest() : AudioTest(1.0 / 70.0) {}
};

TEST_F(OfflineStepTest, EachFrameRendersItsShareOfSamples) {
  uint64_t last = system.renderedFrames();
  for (int i = 1; i <= 70; ++i) {
    engine.Frame();
    const uint64_t n = system.renderedFrames() - last;
    last = system.renderedFrames();
    // 48000 / 70 is 685.71, so a frame gets 685 or 686 samples: 50 frames of 686 and 20 of 685
    // make 48000. Dropping the fraction would end at 47950.
    ASSERT_TRUE(n == 685 || n == 686) << n;
  }
  EXPECT_EQ(system.renderedFrames(), 48000u);
  EXPECT_EQ(system.recorded().size(), 2u * 48000u);
}

using RecordingTest = AudioTest;

TEST_F(RecordingTest, WrittenWavHoldsWhatWasRendered) {
  // The clip fills only the first half of the recording, so the file holds both sound and silence.
  speaker->set_clip(ConstantClip(0.5f, 0.25));
  speaker->Play();
  RunSeconds(0.5);
  const std::string path = ::testing::TempDir() + "/liftshine_recording.wav";
  ASSERT_TRUE(system.WriteRecording(path));
  AudioClipPtr back = LoadWav(path, engine.log());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->samples(), system.recorded().size() / 2);
  EXPECT_NEAR(back->At(100, 0), 0.5f, 1e-4f);
  // 0.25 s is 12000 frames; ten frames later the right channel must be silent again.
  EXPECT_NEAR(back->At(12000 + 10, 1), 0.0f, 1e-4f);
}

TEST(Wav, BadFilesAreNamedInTheError) {
  Log log;
  log.set_stderrEnabled(false);
  std::string lastLine;
  log.AddSink([&](LogLevel, std::string_view line) { lastLine = std::string(line); });
  EXPECT_EQ(LoadWav("/nonexistent/dir/door.wav", log), nullptr);
  EXPECT_NE(lastLine.find("Audio: cannot load '/nonexistent/dir/door.wav'"), std::string::npos) << lastLine;

  // The bytes stop inside the name of the format chunk, so there is a RIFF header but nothing to
  // decode.
  std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't'};
  EXPECT_EQ(LoadWavFromMemory("junk", junk, log, "assets/sounds/junk.wav"), nullptr);
  EXPECT_NE(lastLine.find("assets/sounds/junk.wav"), std::string::npos) << lastLine;
  EXPECT_EQ(LoadWavFromMemory("empty", {}, log), nullptr);
  // One error for each of the three failed loads, the empty input included.
  EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 3u);
}

TEST(Wav, OtherRatesAreConvertedTo48k) {
  // A 0.5 s 22050 Hz mono 16-bit file, built by hand.
  const uint32_t rate = 22050, frames = rate / 2;
  std::vector<uint8_t> bytes;
  // Appends the low n bytes of v, lowest byte first, as RIFF numbers are stored.
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  for (char c : std::string("RIFF")) bytes.push_back(static_cast<uint8_t>(c));
  // The RIFF size leaves out its own eight-byte header: 36 bytes of remaining headers plus 2 bytes
  // for each of 11025 frames, 22086.
  put(36 + frames * 2, 4);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<uint8_t>(c));
  put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
  for (char c : std::string("data")) bytes.push_back(static_cast<uint8_t>(c));
  put(frames * 2, 4);
  for (uint32_t i = 0; i < frames; ++i) put(static_cast<uint16_t>(8192), 2);  // 0.25
  Log log;
  AudioClipPtr clip = LoadWavFromMemory("tone", bytes, log);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 0.5f, 0.002f);
  // A constant signal must keep its level through resampling; the middle sample is far from
  // effects at the ends.
  EXPECT_NEAR(clip->At(clip->samples() / 2, 0), 0.25f, 1e-3f);
}

}  // namespace
}  // namespace ls::test
