/*
 * Drives audio sources on a virtual clock and checks both what they report and the samples that
 * the offline system recorded. Each engine frame is 1/60 s and renders 800 sample frames, so
 * RunSeconds(0.5) gives 30 engine frames and 24000 samples per channel. Clips mostly hold one
 * constant value, which lets a test read gain from a sample's level and playing time from the
 * count of samples that are not silent. The recording grows from the fixture's set-up on, so
 * counts cover the whole test unless it is cleared.
 */
#include <gtest/gtest.h>

#include <limits>

#include "audio_fixture.hpp"
#include "engine/audio/audio_tweens.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/audio/wav.hpp"

namespace ls::test {
namespace {

using AudioSourceTest = AudioTest;

TEST_F(AudioSourceTest, PitchScalesHowLongAClipLasts) {
  struct Case {
    float pitch;
    double seconds;
  };
  // A clip lasts its length divided by the size of the pitch, whatever the sign: 1 s at 0.5 takes
  // 2 s or 96000 samples, at 3 a third of a second or 16000.
  for (Case c :
       {Case{1.0f, 1.0}, Case{0.5f, 2.0}, Case{2.0f, 0.5}, Case{-1.0f, 1.0}, Case{3.0f, 1.0 / 3.0}}) {
    SCOPED_TRACE(c.pitch);
    // Without this the samples of earlier cases would be counted too.
    system.ClearRecorded();
    speaker->set_clip(ConstantClip(0.25f, 1.0));
    speaker->set_pitch(c.pitch);
    speaker->Play();
    // The loop below gives up 5 s after this point, so a clip that never ends fails the checks
    // instead of hanging the test.
    const double started = engine.time().unscaledTimeAsDouble();
    while (speaker->isPlaying() && engine.time().unscaledTimeAsDouble() < started + 5.0) engine.Frame();
    const double lasted = engine.time().unscaledTimeAsDouble() - started;
    // Rendered sample for sample; isPlaying drops on the frame the clip ran out (± one frame).
    EXPECT_NEAR(static_cast<double>(Audible(Recorded())), c.seconds * 48000.0, 1.0);
    EXPECT_NEAR(lasted, c.seconds, 1.5 / 60.0);
  }
}

TEST_F(AudioSourceTest, PitchIsClampedAndReadsBackClamped) {
  struct Case {
    float set, read;
  };
  // The limits are -3 and 3; NaN, which compares false with both, reads back as 1.
  for (Case c : {Case{5.0f, 3.0f}, Case{-7.0f, -3.0f}, Case{1.5f, 1.5f}, Case{-0.25f, -0.25f},
                 Case{std::numeric_limits<float>::quiet_NaN(), 1.0f}}) {
    speaker->set_pitch(c.set);
    EXPECT_EQ(speaker->pitch(), c.read) << c.set;
  }
  // A stretch the engine cannot reach (1 s into 0.1 s = pitch 10) is played at 3 and waits for it.
  speaker->set_pitch(10.0f);
  EXPECT_FLOAT_EQ(1.0f / speaker->pitch(), 1.0f / 3.0f);
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndAOnceClipEnds) {
  speaker->set_clip(ConstantClip(0.25f, 1.0));
  speaker->set_loop(true);
  speaker->Play();
  RunSeconds(2.5);
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_EQ(Audible(Recorded()), Recorded().size());  // no gap at the wrap
  EXPECT_NEAR(speaker->time(), 0.5f, 0.02f);

  // Turning the loop off lets the current pass finish.
  speaker->set_loop(false);
  RunSeconds(0.6);
  EXPECT_FALSE(speaker->isPlaying());
  const auto out = Recorded();
  EXPECT_EQ(out.back(), 0.0f);
  // At 2.5 s the third pass had 0.5 s left, so the total is 2.5 + 0.5 = 3 s, give or take one
  // engine frame of 800 samples.
  EXPECT_NEAR(static_cast<double>(Audible(out)), 3.0 * 48000.0, 48000.0 / 60.0);
}

TEST_F(AudioSourceTest, PlayOneShotLayersOverTheMainClip) {
  speaker->set_clip(ConstantClip(0.25f, 2.0));
  speaker->Play();
  RunSeconds(0.5);
  // Adds 0.2 * 0.5 = 0.1 to the main clip's 0.25. It runs from 0.5 s to 1.0 s, so the look at 0.75
  // s finds both and the one at 1.25 s only the main clip.
  speaker->PlayOneShot(ConstantClip(0.2f, 0.5), 0.5f);
  EXPECT_TRUE(speaker->isPlaying());
  RunSeconds(0.25);
  EXPECT_NEAR(Recorded().back(), 0.25f + 0.1f, 1e-5f);  // summed, scaled by volumeScale
  RunSeconds(0.5);
  // The one-shot is over; the main clip never stopped.
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_NEAR(Recorded().back(), 0.25f, 1e-5f);
  EXPECT_NEAR(speaker->time(), 1.25f, 0.02f);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsStart) {
  speaker->set_clip(ConstantClip(0.25f, 1.0));
  speaker->Play();
  RunSeconds(0.6);
  EXPECT_NEAR(speaker->time(), 0.6f, 0.02f);
  // The recording is interleaved stereo, so half its size is the index of the next frame in
  // Recorded().
  const size_t restart = system.recorded().size() / 2;
  speaker->Play();
  EXPECT_EQ(speaker->time(), 0.0f);
  RunSeconds(0.6);
  EXPECT_TRUE(speaker->isPlaying());  // the first play would have ended at 1.0 s
  RunSeconds(0.5);
  EXPECT_FALSE(speaker->isPlaying());
  // One voice at a time: the old play only overlaps while it fades out.
  const auto out = Recorded();
  // Old and new voice add up during the fade, so levels above 0.25 are allowed there and only
  // there.
  for (size_t i = restart + Mixer::kStopFadeFrames; i < out.size(); ++i)
    ASSERT_LE(out[i], 0.25f + 1e-6f) << i;
  // The fading tail lies under the restarted clip and adds no samples of its own: 1.6 s or 76800
  // samples.
  EXPECT_NEAR(static_cast<double>(Audible(out)), (0.6 + 1.0) * 48000.0, 1.0);
}

TEST_F(AudioSourceTest, StopEndsEverythingWithAShortFade) {
  speaker->set_clip(ConstantClip(0.25f, 2.0));
  speaker->Play();
  speaker->PlayOneShot(ConstantClip(0.25f, 2.0));
  RunSeconds(0.5);
  speaker->Stop();
  // The source reports the stop at once, though its fade is still to be rendered.
  EXPECT_FALSE(speaker->isPlaying());
  const size_t at = system.recorded().size() / 2;
  RunSeconds(0.5);
  const auto out = Recorded();
  EXPECT_GT(out[at + 10], 0.0f);  // fading, not cut
  for (size_t i = at + Mixer::kStopFadeFrames; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
  EXPECT_EQ(system.renderedFrames(), static_cast<uint64_t>(out.size()));
}

TEST_F(AudioSourceTest, VolumeMuteAndMasterScaleTheMix) {
  speaker->set_clip(ConstantClip(0.4f, 3.0));
  speaker->set_volume(0.5f);
  speaker->Play();
  RunFrames(2);
  EXPECT_NEAR(Recorded().back(), 0.2f, 1e-5f);
  system.set_masterVolume(0.5f);
  RunFrames(2);
  EXPECT_NEAR(Recorded().back(), 0.1f, 1e-5f);
  // A change while playing glides over a few milliseconds instead of jumping.
  system.set_masterVolume(1.0f);
  speaker->set_volume(1.0f);
  RunFrames(1);
  const auto out = Recorded();
  // The second sample of the latest 800-sample frame: the level comes from 0.1 and heads for 0.4,
  // so a jump would show here as 0.4.
  EXPECT_LT(out[out.size() - 800 + 1], 0.25f);
  EXPECT_LT(out.back(), 0.4f);
  RunFrames(2);
  EXPECT_NEAR(Recorded().back(), 0.4f, 1e-3f);
  speaker->set_mute(true);
  RunFrames(4);
  EXPECT_NEAR(Recorded().back(), 0.0f, 1e-5f);
  EXPECT_TRUE(speaker->isPlaying());  // muted sources keep their place
  speaker->set_volume(3.0f);
  EXPECT_EQ(speaker->volume(), 1.0f);
}

TEST_F(AudioSourceTest, DOFadeGlidesTheVolumeWhilePlaying) {
  speaker->set_clip(ConstantClip(0.4f, 3.0));
  speaker->set_loop(true);
  speaker->Play();
  RunFrames(2);
  Tweens::DOFade(*speaker, 0.0f, 0.5f).SetEase(Ease::Linear);
  RunSeconds(0.25);
  // Half of a linear 0.5 s fade from 1 to 0 leaves volume 0.5, and 0.4 * 0.5 = 0.2 in the output.
  EXPECT_NEAR(speaker->volume(), 0.5f, 0.05f);
  EXPECT_NEAR(Recorded().back(), 0.2f, 0.03f);
  RunSeconds(0.35);
  EXPECT_EQ(speaker->volume(), 0.0f);
  EXPECT_NEAR(Recorded().back(), 0.0f, 1e-5f);
  EXPECT_TRUE(speaker->isPlaying());  // a fade to 0 silences, it does not stop
  // No step in the output bigger than the fade's own slope plus smoothing: no zipper clicks.
  const auto out = Recorded();
  // The fade alone moves 0.4 over 24000 samples, about 0.00002 a sample, far below the limit of
  // 0.002. Starting at 1 leaves out the onset of the clip.
  for (size_t i = 1; i < out.size(); ++i) ASSERT_LT(std::fabs(out[i] - out[i - 1]), 2e-3f) << i;
}

TEST_F(AudioSourceTest, PauseHoldsThePlace) {
  speaker->set_clip(ConstantClip(0.25f, 1.0));
  speaker->Play();
  RunSeconds(0.5);
  speaker->Pause();
  EXPECT_FALSE(speaker->isPlaying());
  RunSeconds(1.0);
  EXPECT_NEAR(speaker->time(), 0.5f, 0.02f);
  speaker->UnPause();
  EXPECT_TRUE(speaker->isPlaying());
  RunSeconds(0.6);
  EXPECT_FALSE(speaker->isPlaying());
  // Half a second before and half after the pause make the full clip: nothing lost, nothing played
  // twice.
  EXPECT_NEAR(static_cast<double>(Audible(Recorded())), 48000.0, 1.0);
}

TEST_F(AudioSourceTest, AppPauseHoldsEverySound) {
  speaker->set_clip(ConstantClip(0.25f, 1.0));
  speaker->Play();
  RunSeconds(0.5);
  engine.SendPause(true);
  const uint64_t before = system.renderedFrames();
  RunSeconds(1.0);
  EXPECT_EQ(system.renderedFrames(), before);
  EXPECT_TRUE(system.paused());
  // Unlike Pause on a source, an app pause leaves isPlaying true while rendering stands still.
  EXPECT_TRUE(speaker->isPlaying());
  engine.SendPause(false);
  RunSeconds(0.6);
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_NEAR(static_cast<double>(Audible(Recorded())), 48000.0, 1.0);
}

TEST_F(AudioSourceTest, NegativePitchPlaysBackwards) {
  std::vector<float> ramp(4800);
  // Neighbouring values differ by 0.5 / 4800, a little over 0.0001, so with the 1e-4 tolerance
  // below being one sample off already fails.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.1f + 0.5f * static_cast<float>(i) / 4800.0f;
  speaker->set_clip(MakeClip("ramp", 1, ramp));
  speaker->set_pitch(-1.0f);
  speaker->Play();
  RunSeconds(0.2);
  const auto out = Recorded();
  EXPECT_NEAR(out[0], ramp.back(), 1e-4f);
  EXPECT_NEAR(out[4799], ramp.front(), 1e-4f);
  EXPECT_EQ(out[4800], 0.0f);
}

TEST_F(AudioSourceTest, DestroyedAndDisabledSourcesStop) {
  speaker->set_clip(ConstantClip(0.25f, 5.0));
  speaker->set_loop(true);
  speaker->Play();
  RunSeconds(0.2);
  // The clip is long and looped, so it cannot have run out by itself when isPlaying turns false.
  speaker->gameObject().SetActive(false);
  EXPECT_FALSE(speaker->isPlaying());
  speaker->gameObject().SetActive(true);
  speaker->Play();
  RunSeconds(0.2);
  engine.Destroy(speaker->gameObject());
  RunSeconds(0.2);
  const auto out = Recorded();
  EXPECT_EQ(out.back(), 0.0f);
  EXPECT_EQ(out[out.size() - Mixer::kStopFadeFrames - 1], 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnTheFirstFrame) {
  GameObject& go = engine.CreateObject("music");
  auto& src = go.AddComponent<AudioSource>();
  src.set_clip(ConstantClip(0.1f, 1.0));  // set after creation, as a scene file does
  EXPECT_FALSE(src.isPlaying());
  engine.Frame();
  EXPECT_TRUE(src.isPlaying());
}

TEST_F(AudioSourceTest, CopiesTakeSettingsNotPlayback) {
  speaker->set_clip(ConstantClip(0.1f, 1.0));
  speaker->set_pitch(0.5f);
  speaker->set_loop(true);
  speaker->Play();
  GameObject& copy = engine.Instantiate(speaker->gameObject());
  auto* other = copy.GetComponent<AudioSource>();
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->isPlaying());
  EXPECT_EQ(other->pitch(), 0.5f);
  EXPECT_TRUE(other->loop());
  // The clip itself is shared, not copied: both sources hold the same pointer.
  EXPECT_EQ(other->clip(), speaker->clip());
  other->Stop();
  EXPECT_TRUE(speaker->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipsAreIgnoredOrNamed) {
  speaker->Play();
  EXPECT_FALSE(speaker->isPlaying());
  // Taken after the Play without a clip, so only the null one-shot is counted.
  const size_t before = engine.log().CountAtLeast(LogLevel::Warning);
  speaker->PlayOneShot(nullptr);
  EXPECT_EQ(engine.log().CountAtLeast(LogLevel::Warning), before + 1);
  EXPECT_EQ(system.Clip("synth:no_such_sound"), nullptr);
  EXPECT_EQ(system.Clip("missing/file.wav"), nullptr);
  EXPECT_EQ(engine.log().CountAtLeast(LogLevel::Error), 2u);
}

TEST_F(AudioSourceTest, WavReferencesResolveUnderTheAssetRoot) {
  const std::string dir = ::testing::TempDir();
  ASSERT_TRUE(WriteWav(dir + "/beep.wav", *ConstantClip(0.5f, 0.1), engine.log()));
  system.set_assetRoot(dir);
  AudioClipPtr a = system.Clip("beep.wav");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "beep");
  EXPECT_EQ(a->samples(), 4800u);
  EXPECT_EQ(system.Clip("beep.wav"), a);               // cached
  EXPECT_NE(system.Clip(dir + "/beep.wav"), nullptr);  // absolute paths ignore the root
  EXPECT_EQ(ResolveAudioClip(engine, "beep.wav"), a);  // the scene loader's way in
  EXPECT_EQ(system.Clip(""), nullptr);
}

TEST_F(AudioSourceTest, RegisteredFieldsReachTheSource) {
  // AudioSystem::Install registered the type.
  const TypeInfo* info = engine.types().Find("AudioSource");
  ASSERT_NE(info, nullptr);
  auto made = info->create();
  auto* src = dynamic_cast<AudioSource*>(made.get());
  ASSERT_NE(src, nullptr);
  auto field = [&](const char* name) {
    const FieldInfo* f = info->FindField(engine.types(), name);
    EXPECT_NE(f, nullptr) << name;
    // The result is an untyped address inside the component, so each cast below has to name the
    // field's exact type.
    return f->address(info->fromComponent(src));
  };
  *static_cast<AudioClipPtr*>(field("clip")) = ResolveAudioClip(engine, "synth:water");
  *static_cast<float*>(field("pitch")) = 9.0f;  // out of range in the file
  *static_cast<float*>(field("volume")) = 0.3f;
  *static_cast<bool*>(field("loop")) = true;
  *static_cast<bool*>(field("playOnAwake")) = false;
  ASSERT_NE(src->clip(), nullptr);
  EXPECT_EQ(src->clip()->name(), "water");
  EXPECT_EQ(src->clip(), system.Clip("synth:water"));  // cached: one copy per clip
  // The raw write went past set_pitch, so the limit has to be applied on reading.
  EXPECT_EQ(src->pitch(), 3.0f);
  EXPECT_EQ(src->volume(), 0.3f);
  EXPECT_TRUE(src->loop());
  EXPECT_FALSE(src->playOnAwake);
}

}  // namespace
}  // namespace ls::test
