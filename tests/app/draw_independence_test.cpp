// A seeded headless run is the same playthrough whether its frames are drawn or not: the game
// state never depends on rendering. The app's systems, the service stand-ins, the real scenes and
// the built-in player play Level 1 twice with the same seed and the same pretended wall clock —
// once drawing every frame into the offscreen target, once drawing none — and the two traces must
// match line for line up to the win (the data dir, which differs per run, is masked).
// This held only once canvases were laid out by the update: the Main scene is built after the
// frame's Events layout, and its first draw used to fit the canvases, so the player's next read of
// the start button depended on whether that frame was drawn.
#include <gtest/gtest.h>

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

// The font stack (fontconfig, under the UI's labels) keeps caches for the process's life, as in
// the app itself.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace ls::app {
namespace {

struct Playthrough {
  std::vector<nlohmann::json> trace;
  uint64_t frames = 0;
  uint64_t drawn = 0;
  bool won = false;
};

// Strings naming this run's data dir say "<data>" instead, so two runs compare.
void MaskDir(nlohmann::json& j, const std::string& dir) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (size_t at = s.find(dir); at != std::string::npos; at = s.find(dir, at))
      s.replace(at, dir.size(), "<data>");
    j = s;
  } else if (j.is_structured()) {
    for (auto& v : j) MaskDir(v, dir);
  }
}

// A small screen keeps drawing every frame affordable; both runs use the same one.
Playthrough PlayLevel1(bool draw) {
  ls::testing::TempDir dir;
  AppConfig config;
  config.headless = true;
  config.dataDir = dir.File("data");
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
  render->set_drawOnDemand(!draw);
  std::string error;
  EXPECT_TRUE(AddServices(engine, config, &error)) << error;
  game::GameOptions options;
  options.assetsDir = config.assetsDir;
  EXPECT_TRUE(game::InstallGame(engine, options));
  const uint64_t limit = 60u * 450u;
  while (!engine.quitRequested() && run.frames < limit) {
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

TEST(DrawIndependence, DrawingEveryFrameOrNoneIsTheSamePlaythrough) {
  const Playthrough bare = PlayLevel1(false);
  const Playthrough drawn = PlayLevel1(true);
  ASSERT_TRUE(bare.won) << "the undrawn run did not win Level 1 in " << bare.frames << " frames";
  ASSERT_TRUE(drawn.won) << "the drawn run did not win Level 1 in " << drawn.frames << " frames";
  EXPECT_EQ(bare.drawn, 0u);
  EXPECT_EQ(drawn.drawn, drawn.frames);
  // The first line that differs says where the runs part.
  const size_t n = std::min(bare.trace.size(), drawn.trace.size());
  for (size_t i = 0; i < n; ++i)
    ASSERT_EQ(bare.trace[i], drawn.trace[i]) << "trace line " << i << " of " << n;
  EXPECT_EQ(bare.trace.size(), drawn.trace.size());
  EXPECT_EQ(bare.frames, drawn.frames);
}

}  // namespace
}  // namespace ls::app
