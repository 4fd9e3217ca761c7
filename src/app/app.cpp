#include "app/app.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "app/app_config.hpp"
#include "app/autoplay_feeder.hpp"
#include "app/command_line.hpp"
#include "app/dev_save_loop.hpp"
#include "app/event_screenshots.hpp"
#include "app/frame_loop.hpp"
#include "app/platform.hpp"
#include "app/signals.hpp"
#include "app/store_flush.hpp"
#include "app/systems.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/process_memory.hpp"
#include "engine/platform/run_report.hpp"
#include "engine/prefs/atomic_file.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/render_system.hpp"
#include "game/ServicesSetup.hpp"
#include "game/install.hpp"
#include "services/common/record_stamp.hpp"

namespace ls::app {

namespace {

int UsageError(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return 2;
}

// The player record as the store holds it at exit, parsed; null when there is none.
nlohmann::json FinalRecord(const Prefs* prefs) {
  if (prefs == nullptr || !prefs->HasKey("PlayerData")) return nullptr;
  auto j = nlohmann::json::parse(prefs->GetString("PlayerData"), nullptr, false);
  return j.is_discarded() ? nlohmann::json(nullptr) : j;
}

std::string Describe(const AppConfig& c, const Platform& platform) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  return std::string("App: liftshine ") + LIFTSHINE_VERSION + " started " + stamp + ", " + platform.name() +
         ", screen " + std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) + ", seed " +
         std::to_string(c.seed) + ", session " + c.session + ", data dir " + c.dataDir + ", assets " +
         c.assetsDir;
}

}  // namespace

RunningGame::~RunningGame() {
  engine.reset();  // the renderer goes before its window
  platform.reset();
}

bool EnsureDirectory(const std::string& path, std::string* why) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!ec && std::filesystem::is_directory(path, ec)) return true;
  *why = "cannot create the folder '" + path + "'" + (ec ? ": " + ec.message() : ": a file is in the way");
  return false;
}

bool EnsureWritableDirectory(const std::string& path, std::string* why) {
  if (!EnsureDirectory(path, why)) return false;
  // Permission bits do not tell (root ignores them, a read-only mount refuses whatever they say):
  // try it.
  std::string probe = path + "/.liftshine-probe-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    *why = "cannot write in the folder '" + path + "': " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

namespace {

// The folders a run needs, checked (and created) before anything starts. "" when all is well,
// else the one-line error naming the option.
std::string PreparePaths(const AppConfig& config) {
  std::string why;
  if (!EnsureDirectory(config.dataDir, &why)) return "liftshine: --data-dir: " + why;
  if (!config.screenshotDir.empty() && !EnsureWritableDirectory(config.screenshotDir, &why))
    return "liftshine: --screenshot-dir: " + why;
  std::error_code ec;
  if (!std::filesystem::is_directory(config.assetsDir, ec))
    return "liftshine: " + (config.assetsFrom.empty() ? std::string("--assets") : config.assetsFrom) +
           ": no folder '" + config.assetsDir + "'";
  if (!config.reportFile.empty()) {
    const auto parent = std::filesystem::path(config.reportFile).parent_path();
    if (!std::filesystem::is_directory(parent, ec))
      return "liftshine: --report: no folder '" + parent.string() + "' to write the report in";
  }
  return "";
}

// A report file is replaced atomically. A stream (a pipe, a terminal, or /dev/stdout and the like,
// which are links into /proc) is written where it is, appended to what it already holds: renaming
// over it would replace the link itself, and as root that would replace /dev/stdout. A link to a
// regular file elsewhere has its target replaced, so the link stays.
bool WriteReport(const std::string& path, const std::string& text, std::string* why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const bool link = fs::is_symlink(fs::symlink_status(path, ec));
  const auto status = fs::status(path, ec);
  const bool exists = !ec && fs::exists(status);
  const auto isSystem = [](const std::string& p) {
    return p.rfind("/dev/", 0) == 0 || p.rfind("/proc/", 0) == 0;
  };
  const bool system = isSystem(path) || (link && isSystem(fs::read_symlink(path, ec).string()));
  if (!exists || (fs::is_regular_file(status) && !system)) {
    const fs::path target = link && exists ? fs::canonical(path, ec) : fs::path(path);
    return WriteFileAtomically(ec ? path : target.string(), text, why);
  }
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (f == nullptr) {
    *why = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
  const std::string reason = written ? "" : std::strerror(errno);
  const bool closed = std::fclose(f) == 0;
  if (written && closed) return true;
  *why = "cannot write " + path + ": " + (written ? std::strerror(errno) : reason);
  return false;
}

// Writes --report; the exit code of the run (1 when the report could not be written, or when the
// quit save did not reach the disk: the player's progress of this run is then not stored).
int FinishReport(Engine& engine, const AppConfig& config, const LoopResult& loop) {
  auto* report = engine.GetSystem<RunReport>();
  if (report == nullptr) return 0;
  int exitCode = report->exitCode();
  if (const Prefs* store = engine.GetSystem<Prefs>();
      store != nullptr && !store->lastSaveOk() && exitCode == 0)
    exitCode = 1;
  report->FinishRun(engine.time().timeAsDouble(), engine.time().frameCount());
  if (config.reportFile.empty()) return exitCode;
  nlohmann::json j = report->ToJson(loop.frames, engine.time().clock().Now(), loop.wallSeconds,
                                    FinalRecord(engine.GetSystem<Prefs>()));
  j["seed"] = config.seed;
  j["headless"] = config.headless;
  const auto* render = engine.GetSystem<RenderSystem>();
  j["frames_drawn"] = render != nullptr ? render->framesDrawn() : 0;
  j["peak_rss_kb"] = PeakRssKb();
  const Prefs* prefs = engine.GetSystem<Prefs>();
  // The record above is what the game holds; whether it reached the disk is said here.
  j["final_record_saved"] = prefs != nullptr && prefs->lastSaveOk();
  if (prefs != nullptr && !prefs->lastSaveOk()) j["save_error"] = prefs->lastError();
  std::string why;
  if (!WriteReport(config.reportFile, j.dump(2) + "\n", &why)) {
    engine.log().Error("App: cannot write the report: " + why);
    if (exitCode == 0) exitCode = 1;
  }
  return exitCode;
}

// --notifications: plans the week as the game does at start-up (the wall clock of --now, the
// store's last session for the come-back reminder), then prints the plan. No scene, no window:
// an engine on the virtual clock with the store and the SDK stand-ins is all the planner needs.
// The planner's log lines go to the log file; stderr shows warnings and errors only.
int PlanAndPrintNotifications(AppConfig config) {
  config.headless = true;  // the permission answer lands on a fixed frame
  Engine engine(std::make_unique<VirtualClock>(), config.seed);
  engine.log().set_stderrLevel(LogLevel::Warning);
  if (!engine.log().OpenFile(LogPath(config.dataDir)))
    engine.log().Warning("App: cannot open the log file " + LogPath(config.dataDir));
  Prefs& prefs = engine.AddSystem(
      std::make_unique<Prefs>(PrefsPath(config.dataDir), &engine.log(), &engine.trace()), {});
  prefs.Load();
  std::string why;
  if (!AddServices(engine, config, &why)) return UsageError("liftshine: --ads: " + why);
  return game::BuildAndPrintNotificationPlan(engine, config.assetsDir, config.dataDir, stdout, stderr);
}

}  // namespace

std::unique_ptr<RunningGame> StartRun(AppConfig config, int* exitCode) {
  *exitCode = 0;
  InstallQuitSignals();
  if (std::string error = PreparePaths(config); !error.empty()) {
    *exitCode = UsageError(error);
    return nullptr;
  }
  if (!config.seedGiven)
    config.seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  // Drawn apart from the seeded stream, so a seeded run plays the same whatever the id.
  config.session = services::NewSessionId();
  if (config.notifications) {
    *exitCode = PlanAndPrintNotifications(config);
    return nullptr;
  }
  auto fail = [exitCode](int code) -> std::unique_ptr<RunningGame> {
    *exitCode = code;
    return nullptr;
  };

  auto run = std::make_unique<RunningGame>();
  std::string notice, why;
  run->platform = ChoosePlatform(config, &notice);
  Platform& platform = *run->platform;
  run->config = config;
  // Made after the platform: the engine (and its renderer) goes first, the window after.
  run->engine = std::make_unique<Engine>(platform.MakeClock(), config.seed);
  Engine& engine = *run->engine;
  if (!config.traceFile.empty() && !engine.trace().Open(config.traceFile))
    return fail(UsageError("liftshine: --trace: cannot open '" + config.traceFile + "' for writing"));
  // A trace that stops taking lines (its pipe closed, the disk full) is said once; the run goes on.
  engine.trace().set_onWriteError([&engine, path = config.traceFile](const std::string& reason) {
    engine.log().Error("App: --trace: cannot write '" + path + "' any more (" + reason +
                       "); the run goes on without it");
  });
  if (!engine.log().OpenFile(LogPath(config.dataDir)))
    engine.log().Warning("App: cannot open the log file " + LogPath(config.dataDir) +
                         "; logging to stderr only");
  // The start line carries the wall-clock time and paths: log file only, so that two runs with
  // one seed write the same trace. The trace gets the parts that decide the run.
  engine.log().Info(Describe(config, platform));
  ConnectLogToTrace(engine);
  engine.trace().Event("app", {{"op", "start"},
                               {"version", LIFTSHINE_VERSION},
                               {"platform", platform.name()},
                               {"screen", {config.screenWidth, config.screenHeight}},
                               {"seed", config.seed}});
  if (!notice.empty()) engine.log().Warning("App: " + notice);

  engine.AddSystem(std::make_unique<PlatformSystem>(platform, engine), {Phase::Events, Phase::Present});
  AddEngineSystems(engine, config, platform.renderBackend(), AutoplayFeeder(config));
  if (!AddServices(engine, config, &why)) return fail(UsageError("liftshine: --ads: " + why));
  platform.Attach(engine);

  game::GameOptions options;
  options.assetsDir = config.assetsDir;
  if (!config.scene.empty()) options.firstScene = config.scene;
  if (config.devSaveLoop) {
    // The crash tests need only the store: no game, so every frame is a save.
    InstallDevSaveLoop(engine);
  } else if (std::string missing; !game::InstallGame(engine, options, &missing)) {
    if (!missing.empty() && !config.scene.empty()) return fail(UsageError("liftshine: --scene: " + missing));
    engine.log().Error("App: the first scene '" + options.firstScene + "' could not be built" +
                       (missing.empty() ? "" : ": " + missing));
    return fail(1);
  }
  StoreFlush::Install(engine);
  return run;
}

int FinishRun(RunningGame& run, const LoopResult& loop) {
  Engine& engine = *run.engine;
  if (auto* shots = engine.GetSystem<EventScreenshots>()) shots->Finish();

  // Quit as the platform would: every component's OnApplicationQuit (the data controller stores
  // the record there), then the store reaches the disk.
  engine.Quit();
  if (auto* prefs = engine.GetSystem<Prefs>()) prefs->Save();
  run.platform->Shutdown(engine);

  const int exitCode = FinishReport(engine, run.config, loop);
  engine.log().Info("App: quit after " + std::to_string(loop.frames) + " frames, exit code " +
                    std::to_string(exitCode));
  return exitCode;
}

int Run(AppConfig config) {
  int exitCode = 0;
  std::unique_ptr<RunningGame> run = StartRun(std::move(config), &exitCode);
  if (!run) return exitCode;
  const LoopResult loop = RunFrameLoop(*run->engine, EffectiveFrameLimit(run->config), run->platform.get());
  return FinishRun(*run, loop);
}

int Main(int argc, char** argv) {
  ParseResult parsed = ParseCommandLine(argc, argv, Environment::FromProcess());
  if (!parsed.out.empty()) std::fputs(parsed.out.c_str(), stdout);
  if (!parsed.config) {
    if (!parsed.error.empty()) std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return parsed.exitCode;
  }
  return Run(std::move(*parsed.config));
}

}  // namespace ls::app
