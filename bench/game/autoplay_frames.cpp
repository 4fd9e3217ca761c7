// Frame times of a headless Level 1 run by the built-in player, the same run twice in one process:
//  - update only: the render system draws on demand (RenderSystem::set_drawOnDemand), and with no
//    screenshot asked for it draws no frame, so a frame is events, scripts, tweens, physics,
//    skeletons and sound;
//  - update + draw: every frame is also drawn by the software renderer into a 1080x1920 target,
//    as `liftshine --headless` does.
// The UI lays out and hit-tests in its Events tick from the camera's mapping, not from the last
// drawn frame, so the player presses the same buttons in both runs; the program checks that both
// runs won Level 1 in the same number of frames and says so when they did not.
// The engine is built the way the app builds it (platform, engine systems, services, game), from
// a command line of: --headless --autoplay 1 --seed 1 and a fresh data dir per run. Percentiles
// are nearest-rank over every frame's wall time (RunReport::FrameTimes), in milliseconds.
// Run: bench_autoplay_frames [SEED] [--update-only] (the release build; LIFTSHINE_ASSETS overrides the
// assets; LIFTSHINE_BENCH_TRACE=DIR writes both traces, to compare what the player did).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_config.hpp"
#include "app/autoplay_feeder.hpp"
#include "app/command_line.hpp"
#include "app/frame_loop.hpp"
#include "app/platform.hpp"
#include "app/systems.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/run_report.hpp"
#include "engine/render/render_system.hpp"
#include "game/install.hpp"

namespace {

using namespace ls;

// Draws the frames in [from, to) of an update-only run: which drawn frames change the playthrough.
class DrawFrames final : public EngineSystem {
 public:
  DrawFrames(Engine& engine, RenderSystem& render, uint64_t from, uint64_t to)
      : engine_(engine), render_(render), from_(from), to_(to) {}
  void Tick(Phase) override {
    const uint64_t f = engine_.time().frameCount();
    if (f >= from_ && f < to_) render_.RenderFrame();
  }

 private:
  Engine& engine_;
  RenderSystem& render_;
  uint64_t from_ = 0;
  uint64_t to_ = 0;
};

struct RunFigures {
  bool ok = false;
  std::string error;
  RunReport::Percentiles ms;
  uint64_t frames = 0;
  uint64_t drawn = 0;
  double wallSeconds = 0.0;
  int levelsWon = 0;
};

std::filesystem::path DataDir(bool draw) {
  return std::filesystem::temp_directory_path() /
         ("liftshine_bench_frames_" + std::string(draw ? "draw" : "update"));
}

// The engine (and its store, which saves as it goes) is gone when this returns.
RunFigures RunLevel1(bool draw, const std::string& seed) {
  RunFigures out;
  const std::filesystem::path dataDir = DataDir(draw);
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    out.error = "cannot make the data dir " + dataDir.string() + ": " + ec.message();
    return out;
  }
  const std::vector<std::string> args = {"--headless", "--autoplay",    "1", "--seed", seed,
                                         "--data-dir", dataDir.string()};
  app::ParseResult parsed = app::ParseCommandLine(args, app::Environment::FromProcess());
  if (!parsed.config) {
    out.error = parsed.error;
    return out;
  }
  app::AppConfig config = *parsed.config;

  std::string notice, why;
  std::unique_ptr<app::Platform> platform = app::ChoosePlatform(config, &notice);
  Engine engine(platform->MakeClock(), config.seed);
  // LIFTSHINE_BENCH_TRACE=DIR writes each run's trace (DIR/update.jsonl, DIR/draw.jsonl) to compare.
  if (const char* dir = std::getenv("LIFTSHINE_BENCH_TRACE"); dir != nullptr) {
    const std::string file = std::string(dir) + (draw ? "/draw.jsonl" : "/update.jsonl");
    if (!engine.trace().Open(file)) {
      out.error = "cannot open the trace file " + file;
      return out;
    }
  }
  engine.AddSystem(std::make_unique<app::PlatformSystem>(*platform, engine), {Phase::Events, Phase::Present});
  app::AddEngineSystems(engine, config, platform->renderBackend(), app::AutoplayFeeder(config));
  if (!app::AddServices(engine, config, &why)) {
    out.error = "services: " + why;
    return out;
  }
  platform->Attach(engine);
  RenderSystem* render = engine.GetSystem<RenderSystem>();
  if (render == nullptr) {
    out.error = "no offscreen renderer";
    return out;
  }
  render->set_drawOnDemand(!draw);
  if (const char* window = std::getenv("LIFTSHINE_BENCH_DRAW_FRAMES"); window != nullptr && !draw) {
    unsigned long long from = 0, to = 0;
    if (std::sscanf(window, "%llu:%llu", &from, &to) != 2 || from >= to) {
      out.error = std::string("LIFTSHINE_BENCH_DRAW_FRAMES: '") + window + "' is not FROM:TO with FROM < TO";
      return out;
    }
    engine.AddSystem(std::make_unique<DrawFrames>(engine, *render, from, to), {Phase::Render});
  }

  game::GameOptions options;
  options.assetsDir = config.assetsDir;
  if (!game::InstallGame(engine, options)) {
    out.error = "the first scene could not be built";
    return out;
  }
  const app::LoopResult loop = app::RunFrameLoop(engine, app::EffectiveFrameLimit(config));
  engine.Quit();
  platform->Shutdown(engine);

  const RunReport& report = *engine.GetSystem<RunReport>();
  const RunReport::Percentiles s = report.FrameTimes();
  out.ms = {s.p50 * 1e3, s.p90 * 1e3, s.p99 * 1e3, s.max * 1e3};
  out.frames = loop.frames;
  out.drawn = render->framesDrawn();
  out.wallSeconds = loop.wallSeconds;
  for (const RunReport::Level& l : report.levels()) out.levelsWon += l.won ? 1 : 0;
  out.ok = true;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string seed = "1";
  bool updateOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--update-only")
      updateOnly = true;
    else
      seed = argv[i];
  }
  const RunFigures update = RunLevel1(false, seed);
  if (updateOnly) {
    if (!update.ok) {
      std::fprintf(stderr, "bench_autoplay_frames: %s\n", update.error.c_str());
      return 1;
    }
    std::printf("update only, seed %s: p50 %.3f p90 %.3f p99 %.3f max %.3f ms, %llu frames, %d won\n",
                seed.c_str(), update.ms.p50, update.ms.p90, update.ms.p99, update.ms.max,
                static_cast<unsigned long long>(update.frames), update.levelsWon);
    std::error_code ec;
    std::filesystem::remove_all(DataDir(false), ec);
    return 0;
  }
  const RunFigures full = RunLevel1(true, seed);
  std::error_code ec;
  for (bool draw : {false, true}) std::filesystem::remove_all(DataDir(draw), ec);
  for (const RunFigures* r : {&update, &full})
    if (!r->ok) {
      std::fprintf(stderr, "bench_autoplay_frames: %s\n", r->error.c_str());
      return 1;
    }
  std::printf("Level 1, headless, built-in player, seed %s: frame wall time in ms\n\n", seed.c_str());
  std::printf("%-12s %14s %14s %8s\n", "", "update only", "update + draw", "ratio");
  const auto row = [](const char* name, double a, double b) {
    std::printf("%-12s %14.3f %14.3f %7.1fx\n", name, a, b, a > 0.0 ? b / a : 0.0);
  };
  row("p50", update.ms.p50, full.ms.p50);
  row("p90", update.ms.p90, full.ms.p90);
  row("p99", update.ms.p99, full.ms.p99);
  row("max", update.ms.max, full.ms.max);
  std::printf("%-12s %14llu %14llu\n", "frames", static_cast<unsigned long long>(update.frames),
              static_cast<unsigned long long>(full.frames));
  std::printf("%-12s %14llu %14llu\n", "drawn", static_cast<unsigned long long>(update.drawn),
              static_cast<unsigned long long>(full.drawn));
  std::printf("%-12s %14.2f %14.2f\n", "wall s", update.wallSeconds, full.wallSeconds);
  std::printf("%-12s %14d %14d\n", "levels won", update.levelsWon, full.levelsWon);
  if (update.frames != full.frames || update.levelsWon != full.levelsWon) {
    std::printf("\nthe two runs differ: not drawing changed what the player did\n");
    return 1;
  }
  return 0;
}
