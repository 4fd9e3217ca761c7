// A seeded headless playthrough of Level 1 by the built-in player, built the way the app builds
// the game (its systems, the service stand-ins, the real scenes), collecting the trace. Two runs
// with the same options and seed must give the same trace; tests vary one thing (drawing, where
// the sounds come from) and compare. The data dir, which differs per run, reads "<data>".
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app_config.hpp"
#include "app/autoplay_feeder.hpp"
#include "app/systems.hpp"
#include "engine/assets/asset_root.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/run_report.hpp"
#include "engine/render/render_system.hpp"
#include "game/install.hpp"
#include "support/temp_dir.hpp"

namespace ls::app::testing {

struct Playthrough {
  std::vector<nlohmann::json> trace;
  uint64_t frames = 0;
  uint64_t drawn = 0;
  bool won = false;
};

struct PlayOptions {
  bool draw = false;     // draw every frame (else none: no screenshot is asked for)
  std::string cacheDir;  // the app's cache dir ("" = no disk cache)
  uint64_t frameLimit = 60u * 450u;
};

// Strings naming this run's data dir say "<data>" instead, so two runs compare.
inline void MaskDir(nlohmann::json& j, const std::string& dir) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (size_t at = s.find(dir); at != std::string::npos; at = s.find(dir, at))
      s.replace(at, dir.size(), "<data>");
    j = s;
  } else if (j.is_structured()) {
    for (auto& v : j) MaskDir(v, dir);
  }
}

// A small screen keeps drawing every frame affordable; every run uses the same one.
inline Playthrough PlayLevel1(const PlayOptions& options) {
  ls::testing::TempDir dir;
  AppConfig config;
  config.headless = true;
  config.dataDir = dir.File("data");
  config.cacheDir = options.cacheDir;
  std::filesystem::create_directories(config.dataDir);
  config.assetsDir = ResolveAssetRoot(SourceTreeAssetDir()).string();
  config.seed = 1;
  config.seedGiven = true;
  config.autoplay = 1;
  config.screenWidth = 108;
  config.screenHeight = 192;
  config.now = LocalDateTime{2026, 12, 30, 9, 30};
  Engine engine(std::make_unique<VirtualClock>(), config.seed);
  engine.log().set_stderrEnabled(false);
  Playthrough run;
  engine.trace().AddListener([&run](const nlohmann::json& line) { run.trace.push_back(line); });
  AddEngineSystems(engine, config, nullptr, AutoplayFeeder(config));
  RenderSystem* render = engine.GetSystem<RenderSystem>();
  EXPECT_NE(render, nullptr) << "no offscreen renderer";
  if (render == nullptr) return run;
  // With no screenshot asked for, drawing on demand draws nothing.
  render->set_drawOnDemand(!options.draw);
  std::string error;
  EXPECT_TRUE(AddServices(engine, config, &error)) << error;
  game::GameOptions gameOptions;
  gameOptions.assetsDir = config.assetsDir;
  EXPECT_TRUE(game::InstallGame(engine, gameOptions));
  while (!engine.quitRequested() && run.frames < options.frameLimit) {
    engine.Frame();
    ++run.frames;
  }
  run.drawn = render->framesDrawn();
  if (const auto* report = engine.GetSystem<RunReport>())
    run.won = report->levels().size() == 1 && report->levels()[0].won;
  engine.Quit();
  for (nlohmann::json& line : run.trace) MaskDir(line, config.dataDir);
  return run;
}

// The first line that differs says where two runs part.
inline void ExpectSameTrace(const Playthrough& a, const Playthrough& b) {
  const size_t n = std::min(a.trace.size(), b.trace.size());
  for (size_t i = 0; i < n; ++i) ASSERT_EQ(a.trace[i], b.trace[i]) << "trace line " << i << " of " << n;
  EXPECT_EQ(a.trace.size(), b.trace.size());
  EXPECT_EQ(a.frames, b.frames);
}

}  // namespace ls::app::testing
