// Clip fields filled from scene files through the asset loader.
#include "engine/audio/audio_assets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio_fixture.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/audio/wav.hpp"

namespace ls::test {
namespace {

// Adds an asset loader on a temporary folder to the audio fixture. The base constructor runs
// first, so engine and system already exist when this one installs the loader into that engine.
class AudioAssetsTest : public AudioTest {
 protected:
  AudioAssetsTest() : root(std::filesystem::path(::testing::TempDir()) / "liftshine_audio_assets") {
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "sounds");
    loader = &AssetLoader::Install(engine, root);
    RegisterAudioAssets(*loader);  // the loader came after the AudioSystem here
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // that follows; an older file of that name is overwritten.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

  std::filesystem::path root;
  AssetLoader* loader = nullptr;
};

TEST_F(AudioAssetsTest, SceneFilesSetClipsByName) {
  // The sound has to exist before the scene that names it is loaded. At 48000 samples a second,
  // 0.1 s makes the 4800 samples checked below.
  ASSERT_TRUE(WriteWav((root / "sounds/beep.wav").string(), *ConstantClip(0.5f, 0.1), engine.log()));
  Write("scenes/Sound.json", R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "synth:picks", "loop": true,
                                      "pitch": 9, "volume": 0.5, "playOnAwake": false}]},
    {"name": "Beep", "components": [{"type": "AudioSource", "clip": "sounds/beep.wav"}]}
  ]})");
  LoadResult r = loader->LoadSceneFile("scenes/Sound.json");
  ASSERT_TRUE(r.ok) << r.error;
  auto* music = r.roots[0]->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->clip(), nullptr);
  EXPECT_EQ(music->clip(), system.Clip("synth:picks"));  // one copy for files and code
  EXPECT_TRUE(music->loop());
  // The file asks for 9; pitch is limited to 3.
  EXPECT_EQ(music->pitch(), 3.0f);
  EXPECT_EQ(music->volume(), 0.5f);
  auto* beep = r.roots[1]->GetComponent<AudioSource>();
  ASSERT_NE(beep, nullptr);
  ASSERT_NE(beep->clip(), nullptr);
  EXPECT_EQ(beep->clip()->samples(), 4800u);
  // Sources with playOnAwake start in their first frame, so one has to run before isPlaying can
  // tell the two apart.
  engine.Frame();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(beep->isPlaying());  // playOnAwake, with the clip the file gave it
}

TEST_F(AudioAssetsTest, BadClipReferencesFailTheFileByName) {
  engine.log().set_stderrEnabled(false);
  Write("scenes/Typo.json",
        R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "synth:clik"}]}]})");
  EXPECT_EQ(loader->LoadSceneFile("scenes/Typo.json").error,
            "assets/scenes/Typo.json: S: field 'clip': asset 'synth:clik': unknown synthesized clip 'clik'");
  Write(
      "scenes/Missing.json",
      R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "sounds/none.wav"}]}]})");
  const std::string error = loader->LoadSceneFile("scenes/Missing.json").error;
  // Only the start of the message is matched; what follows the opening quote is left open, and the
  // whole text is printed on failure.
  EXPECT_NE(error.find("field 'clip': asset 'sounds/none.wav': cannot load '"), std::string::npos) << error;
}

}  // namespace
}  // namespace ls::test
