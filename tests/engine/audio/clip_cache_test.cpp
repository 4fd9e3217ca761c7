// The synthesized-clip cache and the background making of clips: a miss synthesizes and writes
// the file, a hit reads back the very samples, every kind of damaged file is reported, made again
// and replaced, and an AudioSystem gives the same clip whether it came from the worker, the game
// thread or the disk.
#include "engine/audio/clip_cache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/clip_job.hpp"
#include "engine/audio/synth/synth_library.hpp"
#include "engine/core/engine.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(ClipCache, AMissSynthesizesAndStoresAHitReadsTheSameSamples) {
  testing::TempDir dir;
  const std::string cache = dir.File("audio");
  const std::vector<float> made = SynthLibrary::Make("money")->data();

  const ClipBody miss = clip_cache::LoadOrSynthesize("money", cache);
  EXPECT_FALSE(miss.fromCache);
  EXPECT_EQ(miss.note, "");
  EXPECT_EQ(miss.samples, made);
  const std::string file = clip_cache::PathFor(cache, "money");
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file), 40u + made.size() * sizeof(float));

  const ClipBody hit = clip_cache::LoadOrSynthesize("money", cache);
  EXPECT_TRUE(hit.fromCache);
  EXPECT_EQ(hit.channels, 1);
  EXPECT_EQ(hit.samples, made) << "the cache gives the synthesized samples bit for bit";

  // The stereo music keeps its layout.
  const ClipBody music = clip_cache::LoadOrSynthesize("music", cache);
  EXPECT_EQ(music.channels, 2);
  EXPECT_TRUE(clip_cache::LoadOrSynthesize("music", cache).fromCache);

  // Another clip's key never matches, and a stale file of an older build of a sound is dropped
  // when the new one is written.
  EXPECT_NE(clip_cache::Key("money"), clip_cache::Key("music"));
  const std::string stale = cache + "/glass-0123456789abcdef.lsclip";
  WriteAll(stale, "old");
  clip_cache::LoadOrSynthesize("glass", cache);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(file)) << "other clips' files stay";
}

TEST(ClipCache, ADamagedFileIsReportedMadeAgainAndReplaced) {
  struct Case {
    const char* name;
    std::function<std::string(std::string)> damage;
    const char* why;
  };
  const Case cases[] = {
      {"empty", [](std::string) { return std::string(); }, "shorter than its header"},
      {"cut short", [](std::string b) { return b.substr(0, b.size() - 7); }, "does not match"},
      {"grown", [](std::string b) { return b + "trailing"; }, "does not match"},
      {"a flipped sample bit",
       [](std::string b) {
         b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
         return b;
       },
       "checksum mismatch"},
      {"not a cache file", [](std::string b) { return "RIFF" + b.substr(4); }, "not a clip cache file"},
      {"another key",
       [](std::string b) {
         b[8] = static_cast<char>(b[8] ^ 1);
         return b;
       },
       "another build"},
      {"an endless frame count",
       [](std::string b) {
         for (int i = 24; i < 32; ++i) b[static_cast<size_t>(i)] = '\xff';
         return b;
       },
       "bad channel or frame count"},
  };
  const std::vector<float> made = SynthLibrary::Make("button_click")->data();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const std::string file = clip_cache::PathFor(dir.path(), "button_click");
    clip_cache::LoadOrSynthesize("button_click", dir.path());
    const std::string good = ReadAll(file);
    WriteAll(file, c.damage(good));

    std::string why;
    EXPECT_FALSE(clip_cache::Read(file, clip_cache::Key("button_click"), why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;

    const ClipBody again = clip_cache::LoadOrSynthesize("button_click", dir.path());
    EXPECT_FALSE(again.fromCache);
    EXPECT_EQ(again.samples, made);
    EXPECT_NE(again.note.find(file), std::string::npos) << "the note names the file: " << again.note;
    EXPECT_NE(again.note.find(c.why), std::string::npos) << again.note;
    EXPECT_EQ(ReadAll(file), good) << "the file is whole again";
  }
}

TEST(ClipCache, AnUnwritableFolderStillGivesTheClip) {
  testing::TempDir dir;
  WriteAll(dir.File("file"), "x");
  const ClipBody body = clip_cache::LoadOrSynthesize("particle", dir.File("file") + "/audio");
  EXPECT_EQ(body.samples, SynthLibrary::Make("particle")->data());
  EXPECT_NE(body.note.find("cannot cache 'particle'"), std::string::npos) << body.note;
}

TEST(ClipJob, RunsOnceWhoeverComesFirst) {
  int runs = 0;
  auto job = std::make_shared<ClipJob>([&runs] {
    ++runs;
    return ClipBody{1, {0.5f, 0.25f}, "", false};
  });
  EXPECT_TRUE(job->RunIfQueued());
  EXPECT_FALSE(job->RunIfQueued());
  EXPECT_EQ(job->Take().samples, (std::vector<float>{0.5f, 0.25f}));
  EXPECT_EQ(runs, 1);

  // A clip whose job nobody ran makes it on its first use; a worker's result is waited for.
  auto lazy = std::make_shared<ClipJob>([] { return ClipBody{2, {1, 2, 3, 4}, "", false}; });
  AudioClip clip("lazy", lazy);
  EXPECT_FALSE(clip.ready());
  EXPECT_EQ(clip.samples(), 2u);
  EXPECT_EQ(clip.channels(), 2);
  EXPECT_TRUE(clip.ready());
  {
    ClipWorker worker;
    auto queued = std::make_shared<ClipJob>([] {
      return ClipBody{1, std::vector<float>(4800, 0.1f), "", false};
    });
    AudioClip background("background", queued);
    worker.Queue(queued);
    EXPECT_NEAR(background.length(), 0.1f, 1e-6f);
  }
  // A failed job gives a silent, empty clip rather than a broken one.
  AudioClip failed("failed", std::make_shared<ClipJob>([] { return ClipBody{0, {}, "", false}; }));
  EXPECT_EQ(failed.samples(), 0u);
}

// The system's clips: handed out before they are made, the same samples from the worker, from
// the game thread and from the disk, and a damaged cache file reported in the log.
TEST(ClipCache, TheSystemGivesTheSameClipFromTheWorkerTheGameThreadAndTheDisk) {
  testing::TempDir dir;
  const std::string cache = dir.File("audio");
  const std::vector<std::string> names = {"music", "water", "glass", "kit_place"};
  std::vector<std::vector<float>> made;
  for (const std::string& n : names) made.push_back(SynthLibrary::Make(n)->data());

  struct Run {
    const char* name;
    bool background;
    bool cached;  // a cache folder is set
    bool warm;    // and the last run left it full
  };
  for (const Run& r :
       {Run{"first use, no cache", false, false, false}, Run{"worker, cold", true, true, false},
        Run{"worker, warm", true, true, true}, Run{"first use, warm", false, true, true}}) {
    SCOPED_TRACE(r.name);
    if (!r.warm) fs::remove_all(cache);
    Engine engine(std::make_unique<VirtualClock>(1.0 / 60.0));
    engine.log().set_stderrEnabled(false);
    AudioSystem& audio = AudioSystem::Install(engine);
    audio.set_backgroundSynthesis(r.background);
    if (r.cached) audio.set_cacheDir(cache);
    for (size_t i = 0; i < names.size(); ++i) {
      AudioClipPtr clip = audio.Clip("synth:" + names[i]);
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(clip->name(), names[i]);
      EXPECT_EQ(audio.Clip("synth:" + names[i]), clip) << "one copy per clip";
      EXPECT_EQ(clip->data(), made[i]) << names[i];
    }
  }
  EXPECT_TRUE(fs::exists(clip_cache::PathFor(cache, "music")));

  // A damaged file: the clip is still right, and the log says which file was wrong.
  WriteAll(clip_cache::PathFor(cache, "glass"), "garbage");
  Engine engine(std::make_unique<VirtualClock>(1.0 / 60.0));
  engine.log().set_stderrEnabled(false);
  std::vector<std::string> warnings;
  engine.log().AddSink([&](LogLevel level, std::string_view m) {
    if (level == LogLevel::Warning) warnings.emplace_back(m);
  });
  AudioSystem& audio = AudioSystem::Install(engine);
  audio.set_cacheDir(cache);
  AudioClipPtr glass = audio.Clip("synth:glass");
  EXPECT_EQ(glass->data(), made[2]);
  engine.Frame();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(clip_cache::PathFor(cache, "glass")), std::string::npos) << warnings[0];
  // Unknown names still fail at once, as before.
  std::string error;
  EXPECT_EQ(audio.Clip("synth:no_such", error), nullptr);
  EXPECT_EQ(error, "unknown synthesized clip 'no_such'");
}

}  // namespace
}  // namespace ls
