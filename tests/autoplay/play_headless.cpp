/*
 * Plays a whole game in one process and condenses it into a PlayResult. PlayHeadless fills the
 * app's config, writes a saved record when the run starts at a later level, and builds the engine
 * on a virtual clock; it then steps frames until a quit is requested or the frame limit is
 * reached. Most figures are counted by a trace listener while the game runs. Taps, exit code and
 * level results are read from the engine's systems after the loop, and the player record from disk
 * after the quit. ExpectWonOnly then judges such a result.
 */
#include "play_headless.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/autoplay_feeder.hpp"
#include "app/screenshot_trigger.hpp"
#include "app/systems.hpp"
#include "autoplay/auto_player.hpp"
#include "engine/assets/asset_root.hpp"
#include "engine/core/engine.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/render_system.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/install.hpp"
#include "support/temp_dir.hpp"

namespace ls::autoplay::testing {

PlayResult PlayHeadless(const PlayOptions& o) {
  const app::Choices choices = o.choices;
  const uint64_t seed = o.seed;
  const int levels = o.levels;
  const size_t templates = o.templates;
  const uint64_t maxFrames = o.maxFrames;
  // Declared before the engine, so it outlives it: locals are destroyed in reverse order.
  ls::testing::TempDir dir;
  app::AppConfig config;
  config.headless = true;
  config.dataDir = dir.File("data");
  std::filesystem::create_directories(config.dataDir);
  if (o.startLevel != 1) {
    const nlohmann::json record = {{"currentLevel", o.startLevel},
                                   {"actualLevel", o.startLevel},
                                   {"money", 0},
                                   {"progressFillAmount", 0.0}};
    // The record is nested as text: the store holds it as a string under "s", so it is dumped here
    // and needs a second parse when it is read back at the end.
    const nlohmann::json store = {{"PlayerData", {{"s", record.dump()}}}};
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // engine's systems are added.
    std::ofstream(config.dataDir + "/prefs.json") << store.dump();
  }
  config.assetsDir = ResolveAssetRoot(SourceTreeAssetDir()).string();
  config.seed = seed;
  config.seedGiven = true;
  config.autoplay = levels;
  config.choices = choices;
  config.ads = o.ads;
  config.screenWidth = o.width;
  config.screenHeight = o.height;
  if (!o.screenshotDir.empty()) {
    config.screenshotDir = o.screenshotDir;
    config.screenshotEvery = 0.0;
    std::string why;
    EXPECT_TRUE(app::ParseScreenshotTriggers(o.screenshotOn, &config.screenshotOn, &why)) << why;
  }
  Engine engine(std::make_unique<VirtualClock>(), seed);
  engine.log().set_stderrEnabled(false);
  PlayResult run;
  // Registered before the systems and the game are added, so trace lines from their setup are
  // counted too.
  engine.trace().AddListener([&run, &o, &engine](const nlohmann::json& line) {
    if (o.onTrace) o.onTrace(line, engine);
    const std::string ev = line.value("ev", "");
    if (ev == "option") (line.value("water", false) ? run.waterChoices : run.toolPicks)++;
    if (ev == "step") {
      const std::string action = line.value("action", "");
      // Each kind is followed by a space: Wash then Filler gives "Wash Filler ", which is why the
      // expected strings end in one.
      if (action == "set") run.stepsSet += line.value("step", "") + " ";
      ++run.stepEvents[action];
    }
    if (ev == "autoplay" && line.value("target", "") == "done") ++run.doneTaps;
    if (ev == "autoplay" && line.value("action", "") == "pick")
      (line.value("ad", false) ? run.adPicks : run.freePicks)++;
    if (ev == "autoplay" && line.value("target", "") == "claim") ++run.claims;
    if (ev == "ad" && line.value("op", "") == "reward") ++run.rewards;
    if (ev == "review" && line.value("op", "") == "closed") run.rating = line.value("rating", -1);
    if (ev == "panel" && line.value("name", "") == "NewItemPop" && line.value("action", "") == "show")
      ++run.popups;
    // The start value -1 means "not seen yet", so only the first showing sets the time.
    if (ev == "panel" && line.value("name", "") == "MainPanel" && run.mainShownAt < 0.0)
      run.mainShownAt = line.value("t", 0.0);
    if (ev == "level" && line.value("action", "") == "created" && run.firstLevelAt < 0.0)
      run.firstLevelAt = line.value("t", 0.0);
  });
  app::AddEngineSystems(engine, config, nullptr, app::AutoplayFeeder(config));
  if (auto* render = engine.GetSystem<RenderSystem>()) render->set_drawOnDemand(true);
  std::string error;
  EXPECT_TRUE(app::AddServices(engine, config, &error)) << error;
  game::GameOptions options;
  options.assetsDir = config.assetsDir;
  EXPECT_TRUE(game::InstallGame(engine, options));
  // A level is about 90 s of game time; allow five times that per level.
  const uint64_t limit = maxFrames > 0 ? maxFrames : static_cast<uint64_t>(levels) * 60u * 450u;
  bool padded = templates == 0;
  // With maxFrames 0 and one level the limit is 1 * 60 * 450 = 27000 frames. Running into it
  // leaves run.quit false.
  while (!engine.quitRequested() && run.frames < limit) {
    // The level list may not be filled in the first frames, and front() needs an element, so
    // padding waits for a non-empty list and then happens once.
    if (!padded && game::GameController::Instance && !game::GameController::Instance->levels.empty()) {
      auto& list = game::GameController::Instance->levels;
      while (list.size() < templates) list.push_back(list.front());
      padded = true;
    }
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
  // Without a report the exit code stays -1 and the level list empty, which ExpectWonOnly fails.
  if (const auto* report = engine.GetSystem<RunReport>()) {
    run.exitCode = report->exitCode();
    run.levels = report->levels();
  }
  // Quit as the app does: every component's OnApplicationQuit (the data controller stores the
  // record), then the store to disk.
  engine.Quit();
  if (auto* prefs = engine.GetSystem<Prefs>()) prefs->Save();
  // The player record as the store on disk holds it after the quit.
  std::ifstream in(config.dataDir + "/prefs.json");
  // Parsing without exceptions turns a missing or broken file into a discarded value; that is no
  // object, so the record stays null.
  const nlohmann::json store = nlohmann::json::parse(in, nullptr, false);
  if (store.is_object() && store.contains("PlayerData"))
    run.record = nlohmann::json::parse(store["PlayerData"].value("s", "{}"), nullptr, false);
  return run;
}

// The fatal checks guard what follows: levels[0] is read only once the size is known to be 1.
void ExpectWonOnly(const PlayResult& run, int authoredLevel) {
  ASSERT_TRUE(run.quit) << "steps set: " << run.stepsSet;
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.levels.size(), 1u);
  EXPECT_TRUE(run.levels[0].won);
  EXPECT_EQ(run.levels[0].authoredLevel, authoredLevel);
}

}  // namespace ls::autoplay::testing
