// End to end: the app's systems, the service stand-ins and the game's real scenes, with the
// built-in player installed as the app installs it; nothing is drawn (frames nobody sees are not
// rendered). With seed 1 the player wins Level 1 through the pointer alone — the main panel's
// start, the water choices, three Wash steps, the advert close buttons, done and next — and
// reports exit code 0; the run report has the level, won.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_config.hpp"
#include "app/autoplay_feeder.hpp"
#include "app/systems.hpp"
#include "autoplay/auto_player.hpp"
#include "engine/assets/asset_root.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/run_report.hpp"
#include "engine/render/render_system.hpp"
#include "game/install.hpp"
#include "support/temp_dir.hpp"

// The font stack (fontconfig, under the UI's labels) keeps caches for the process's life, as in
// the app itself.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace ls::autoplay {
namespace {

struct PlayResult {
  int exitCode = -1;
  bool quit = false;
  std::vector<RunReport::Level> levels;
  int taps = 0;
  uint64_t frames = 0;
};

PlayResult PlayHeadless(app::Choices choices, uint64_t seed, int levels) {
  ls::testing::TempDir dir;
  app::AppConfig config;
  config.headless = true;
  config.dataDir = dir.File("data");
  std::filesystem::create_directories(config.dataDir);
  config.assetsDir = ResolveAssetRoot(SourceTreeAssetDir()).string();
  config.seed = seed;
  config.seedGiven = true;
  config.autoplay = levels;
  config.choices = choices;
  Engine engine(std::make_unique<VirtualClock>(), seed);
  engine.log().set_stderrEnabled(false);
  app::AddEngineSystems(engine, config, nullptr, app::AutoplayFeeder(config));
  if (auto* render = engine.GetSystem<RenderSystem>()) render->set_drawOnDemand(true);
  std::string error;
  EXPECT_TRUE(app::AddServices(engine, config, &error)) << error;
  game::GameOptions options;
  options.assetsDir = config.assetsDir;
  EXPECT_TRUE(game::InstallGame(engine, options));
  PlayResult run;
  // A level is about 90 s of game time; allow five times that per level.
  const uint64_t limit = static_cast<uint64_t>(levels) * 60u * 450u;
  while (!engine.quitRequested() && run.frames < limit) {
    engine.Frame();
    ++run.frames;
  }
  run.quit = engine.quitRequested();
  const AutoPlayer* player = engine.GetSystem<AutoPlayer>();
  EXPECT_NE(player, nullptr);
  if (player != nullptr) {
    EXPECT_EQ(player->error(), "");
    run.taps = player->finger().taps();
  }
  if (const auto* report = engine.GetSystem<RunReport>()) {
    run.exitCode = report->exitCode();
    run.levels = report->levels();
  }
  engine.Quit();
  return run;
}

TEST(AutoplayLevel1, WinsLevelOneWithSeedOne) {
  const PlayResult run = PlayHeadless(app::Choices::Free, 1, 1);
  ASSERT_TRUE(run.quit) << "the player asked for the quit within " << run.frames << " frames";
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.levels.size(), 1u);
  EXPECT_TRUE(run.levels[0].won);
  EXPECT_EQ(run.levels[0].number, 1);
  EXPECT_EQ(run.levels[0].authoredLevel, 1);
  EXPECT_GT(run.levels[0].seconds, 20.0);
  EXPECT_GT(run.levels[0].frames, 0u);
  // start, two water choices (free water: a second choice after the foam), done, next, plus the
  // advert close buttons.
  EXPECT_GE(run.taps, 5);
}

}  // namespace
}  // namespace ls::autoplay
