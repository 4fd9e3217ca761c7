// The liftshine executable: command line, data dir, platform choice, engine systems, the game,
// the frame loop, and an orderly end (OnApplicationQuit, store saved, report written).
// Exit codes: 0 success (also after SIGINT/SIGTERM), 2 a wrong command-line value or unusable
// path, 1 the game could not start or the report could not be written; the built-in player may
// set its own through RunReport::SetExitCode. See docs/app.md.
#pragma once

#include <string>

namespace ls::app {

struct AppConfig;

int Main(int argc, char** argv);
// Runs the game for a parsed configuration (Main after the command line).
int Run(AppConfig config);

// Creates the folder and its parents; false with a reason in *why.
bool EnsureDirectory(const std::string& path, std::string* why);
// EnsureDirectory, and a file can be created in it (tried, not guessed from permission bits).
bool EnsureWritableDirectory(const std::string& path, std::string* why);

}  // namespace ls::app
