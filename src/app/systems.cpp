#include "app/systems.hpp"

#include "app/app_config.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/platform/run_report.hpp"
#include "engine/prefs/prefs.hpp"

namespace ls::app {

std::string PrefsPath(const std::string& dataDir) { return dataDir + "/prefs.json"; }
std::string LogPath(const std::string& dataDir) { return dataDir + "/liftshine.log"; }

int ConnectLogToTrace(Engine& engine) {
  Trace& trace = engine.trace();
  return engine.log().AddSink([&trace](LogLevel level, std::string_view msg) {
    trace.Event("log", {{"level", LogLevelName(level)}, {"msg", std::string(msg)}});
  });
}

void AddEngineSystems(Engine& engine, const AppConfig& config) {
  // The store first: systems and the game read it from their first frame on.
  Prefs& prefs = engine.AddSystem(
      std::make_unique<Prefs>(PrefsPath(config.dataDir), &engine.log(), &engine.trace()), {});
  prefs.Load();

  // The script feeds the pointer, so it ticks before it in the Events phase.
  auto pointer = std::make_unique<Pointer>(engine);
  auto script = std::make_unique<PointerScript>(engine, *pointer);
  engine.AddSystem(std::move(script), {Phase::Events});
  engine.AddSystem(std::move(pointer), {Phase::Events});

  engine.AddSystem(std::make_unique<RunReport>(), {});
}

}  // namespace ls::app
