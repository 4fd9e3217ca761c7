/*
 * Checks the audio controller's effects, music fades and vibration in a headless engine. AudioGame
 * installs the audio system and wires one controller to a music source and an effects source. The
 * tests then call the controller, step frames, and read the sources' state or the trace events for
 * started sounds, stopped sounds and Android bridge calls.
 */
#include "engine/audio/audio_system.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game_services_fixture.hpp"
#include "services/android/vibrator.hpp"

namespace ls::game {
namespace {

using testing::ServicesGame;

// One channel of constant samples, 48000 for each second. Keep the returned pointer when the clip
// is needed again, as loopSources is looked up with it.
AudioClipPtr Clip(const std::string& name, float seconds) {
  return MakeClip(name, 1, std::vector<float>(static_cast<size_t>(seconds * 48000.0f), 0.1f));
}

// The audio system is installed before the sources are created, and a first frame runs at the end
// so that tests meet a started controller.
struct AudioGame : ServicesGame {
  AudioGame() {
    AudioSystem::Install(engine);
    GameObject& go = engine.CreateObject("AudioController");
    audio = &go.AddComponent<AudioController>();
    AudioSource& music = go.AddComponent<AudioSource>();
    // Cleared before the first frame, so no source starts by itself and upsets the event counts.
    music.playOnAwake = false;
    AudioSource& sfx = go.AddComponent<AudioSource>();
    sfx.playOnAwake = false;
    audio->musicSource = Handle<AudioSource>(music);
    audio->sfxSource = Handle<AudioSource>(sfx);
    audio->musicClips = Clip("music", 4.0f);
    engine.Frame();
  }
  size_t BridgeCalls(const std::string& method) const {
    size_t n = 0;
    // The comparison yields true or false and adds 1 or 0.
    for (auto& e : Events("android")) n += e["method"] == method;
    return n;
  }
  AudioController* audio = nullptr;
};

TEST(AudioController, LoopingTwiceMakesOneSourceStartedOnceAndOneShotsCutEachOther) {
  AudioGame g;
  auto idle = Clip("carIdle", 1.0f);
  g.audio->PlaySFX(idle, VFXPlayMode::Loop);
  g.engine.Frame();
  g.audio->PlaySFX(idle, VFXPlayMode::Loop);
  EXPECT_EQ(g.audio->loopSources.size(), 1u);
  // The second looping call adds no event, as the first loop is still running.
  EXPECT_EQ(g.Events("sfx").size(), 1u);
  EXPECT_TRUE(g.audio->loopSources[idle]->isPlaying());
  auto a = Clip("a", 1.0f), b = Clip("b", 1.0f);
  g.audio->PlaySFX(a);
  g.RunFor(0.2);
  g.audio->PlaySFX(b);
  EXPECT_EQ(g.audio->sfxSource->clip(), b);
  g.engine.Frame();
  // Clip a had run for 0.2 s, so a time below 0.1 shows a restart, not a change of clip at the old
  // position.
  EXPECT_LT(g.audio->sfxSource->time(), 0.1f);       // b from its beginning
  g.audio->PlaySFX(b, static_cast<VFXPlayMode>(7));  // unknown mode: nothing
  // One loop, a and b make three; the unknown mode added none.
  EXPECT_EQ(g.Events("sfx").size(), 3u);
}

TEST(AudioController, StretchSetsThePitchAndResetsItAfterTheAskedDuration) {
  AudioGame g;
  auto ramp = Clip("rampUp", 1.0f);
  g.audio->PlaySFXStretch(ramp, 2.0f);
  // The pitch is clip length over asked duration: 1 s / 2 s = 0.5.
  EXPECT_FLOAT_EQ(g.audio->sfxSource->pitch(), 0.5f);
  g.audio->PlaySFX(Clip("click", 0.1f));  // a one-shot inside plays at the stretched pitch
  EXPECT_FLOAT_EQ(g.audio->sfxSource->pitch(), 0.5f);
  // 1.95 s lie just inside the asked 2 s; the next 0.1 s pass it.
  g.RunFor(1.95);
  EXPECT_FLOAT_EQ(g.audio->sfxSource->pitch(), 0.5f);
  g.RunFor(0.1);
  EXPECT_FLOAT_EQ(g.audio->sfxSource->pitch(), 1.0f);
  // Beyond the engine's range the pitch is clamped and the wait follows the clamped pitch.
  g.audio->PlaySFXStretch(ramp, 0.1f);
  // 1 s / 0.1 s would be 10, clamped to 3. The clip then lasts 1/3 s, so 0.35 s are enough for the
  // reset.
  EXPECT_FLOAT_EQ(g.audio->sfxSource->pitch(), 3.0f);
  g.RunFor(0.35);
  EXPECT_FLOAT_EQ(g.audio->sfxSource->pitch(), 1.0f);
}

TEST(AudioController, EffectsOffSilencesNewPlaysButARunningLoopPlaysOnAtVolumeZero) {
  AudioGame g;
  auto idle = Clip("carIdle", 1.0f);
  g.audio->PlaySFX(idle, VFXPlayMode::Loop);
  g.audio->ToggleSFX();
  g.RunFor(0.6);
  EXPECT_TRUE(g.audio->loopSources[idle]->isPlaying());
  EXPECT_FLOAT_EQ(g.audio->loopSources[idle]->volume(), 0.0f);
  EXPECT_FLOAT_EQ(g.audio->sfxSource->volume(), 0.0f);
  const size_t before = g.Events("sfx").size();
  g.audio->PlaySFX(Clip("x", 1.0f));
  g.audio->PlaySFXStretch(Clip("y", 1.0f), 2.0f);
  // With effects off neither play call starts a source, so the count of start events stands still.
  EXPECT_EQ(g.Events("sfx").size(), before);
  // Stopping must work with effects off too, or the silent loop would run on.
  g.audio->StopSFX(idle);
  EXPECT_FALSE(g.audio->loopSources[idle]->isPlaying());
  EXPECT_EQ(g.Events("sfx_stop").size(), 1u);
}

TEST(AudioController, MusicToggledOffAndOnNeverStopsItFadesOverHalfASecondEachWay) {
  AudioGame g;
  g.audio->PlayMusic(0, true);
  g.audio->ToggleMusic();
  // Half of the 0.5 s fade, so the volume must lie strictly between its ends; the further 0.3 s
  // complete it.
  g.RunFor(0.25);
  const float mid = g.audio->musicSource->volume();
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 1.0f);
  g.RunFor(0.3);
  EXPECT_FLOAT_EQ(g.audio->musicSource->volume(), 0.0f);
  EXPECT_TRUE(g.audio->musicSource->isPlaying());
  g.audio->ToggleMusic();
  g.RunFor(0.55);
  EXPECT_FLOAT_EQ(g.audio->musicSource->volume(), 1.0f);
  EXPECT_TRUE(g.audio->musicSource->isPlaying());
}

TEST(AudioController, VibrationGoesThroughTheBridgeWithAmplitudeEighty) {
  AudioGame g;
  ASSERT_TRUE(g.audio->vibrationService);
  g.audio->VibrateOnceShort();
  g.audio->VibrateLong();
  g.audio->VibrateLoop();
  std::vector<nlohmann::json> effects;
  for (auto& e : g.Events("android"))
    if (e["class"] == "android.os.VibrationEffect") effects.push_back(e["args"]);
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects[0], nlohmann::json::parse("[100, 80]"));
  EXPECT_EQ(effects[1], nlohmann::json::parse("[300, 80]"));
  // Timings alternate off and on, starting with off; the final 0 is the index from which the
  // pattern repeats, so it loops from its start.
  EXPECT_EQ(effects[2], nlohmann::json::parse("[[0,80,40,80,40,80],[0,80,0,80,0,80],0]"));
  EXPECT_EQ(g.BridgeCalls("vibrate"), 3u);
  EXPECT_TRUE(g.svc.vibrator->active());
  // The pattern's 0 ms first segment joins the last pulse of a cycle to the first of the next.
  const double t0 = g.engine.time().unscaledTimeAsDouble();
  // One cycle is 0 + 80 + 40 + 80 + 40 + 80 = 320 ms. 315 ms is inside its last pulse and 325 ms
  // is 5 ms into the next cycle's first pulse.
  EXPECT_TRUE(g.svc.vibrator->IsOnAt(t0 + 0.315));
  EXPECT_TRUE(g.svc.vibrator->IsOnAt(t0 + 0.325));
  g.audio->StopSFX(Clip("never looped", 1.0f));  // still cancels the vibration
  EXPECT_FALSE(g.svc.vibrator->active());
}

TEST(AudioController, VibrationOffDoesNothingButStopStillCancels) {
  AudioGame g;
  g.audio->ToggleVibration();
  g.audio->VibrateLoop();
  g.audio->VibrateOnce(50);
  EXPECT_EQ(g.BridgeCalls("vibrate"), 0u);
  g.audio->StopVibration();
  // The switch holds back new vibrations only; the cancel call still goes out.
  EXPECT_EQ(g.BridgeCalls("cancel"), 1u);
  g.audio->PlaySFX(nullptr);  // a missing clip is ignored
}

TEST(AudioController, WithoutTheBridgeEveryVibrationCallDoesNothing) {
  services::ServicesConfig c;
  // Without the bridge the controller has no vibration service, so its vibration methods must cope
  // with that being empty.
  c.android = false;
  ServicesGame g(c);
  auto& a = g.engine.CreateObject("AudioController").AddComponent<AudioController>();
  g.engine.Frame();
  EXPECT_FALSE(a.vibrationService);
  a.VibrateLoop();
  a.StopVibration();
  EXPECT_TRUE(g.Events("android").empty());
}

}  // namespace
}  // namespace ls::game
