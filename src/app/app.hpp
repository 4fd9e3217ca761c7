// The liftshine executable: command line, data dir, platform choice, engine systems, the game,
// the frame loop, and an orderly end (OnApplicationQuit, store saved, report written).
// Exit codes: 0 success (also after SIGINT/SIGTERM), 2 a wrong command-line value or unusable
// path, 1 the game could not start or the report could not be written; the built-in player may
// set its own through RunReport::SetExitCode. See docs/app.md.
#pragma once

#include <memory>
#include <string>

#include "app/app_config.hpp"
#include "app/platform.hpp"

namespace ls {
class Engine;
}

namespace ls::app {

struct LoopResult;

int Main(int argc, char** argv);
// Runs the game for a parsed configuration (Main after the command line): StartRun, the frame
// loop, FinishRun.
int Run(AppConfig config);

// A run between its start and its end. The engine is destroyed before the platform.
struct RunningGame {
  AppConfig config;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Engine> engine;
  ~RunningGame();
};
// Everything before the first frame: paths, platform, engine, systems, services, the game.
// Null when the run ends before any frame (a wrong value, --notifications, a game that cannot
// start), with the process's exit code in *exitCode.
std::unique_ptr<RunningGame> StartRun(AppConfig config, int* exitCode);
// Everything after the last frame: OnApplicationQuit, the store saved, the platform shut down,
// the report written. Returns the exit code.
int FinishRun(RunningGame& run, const LoopResult& loop);

// Creates the folder and its parents; false with a reason in *why.
bool EnsureDirectory(const std::string& path, std::string* why);
// EnsureDirectory, and a file can be created in it (tried, not guessed from permission bits).
bool EnsureWritableDirectory(const std::string& path, std::string* why);

}  // namespace ls::app
