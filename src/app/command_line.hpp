// ParseCommandLine: turns argv into an AppConfig, checking every value. It never exits the process
// and never prints: the caller prints `out` to stdout and `error` to stderr and exits with
// `exitCode` when `config` is empty. --help and --version give exit code 0; any wrong value or
// unknown option gives one line naming the option and exit code 2.
// The data dir is only computed here (from --data-dir or the environment), not created.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/app_config.hpp"

namespace ls::app {

// The parts of the environment the command line depends on.
struct Environment {
  std::string xdgDataHome;   // $XDG_DATA_HOME
  std::string xdgCacheHome;  // $XDG_CACHE_HOME
  std::string home;          // $HOME
  std::string assets;        // $LIFTSHINE_ASSETS
  std::string cwd;           // the working directory, to make relative paths absolute
  std::string exeDir;        // the running program's folder, where an installed game finds its content
  static Environment FromProcess();
};

struct ParseResult {
  std::optional<AppConfig> config;  // set when the program should run
  int exitCode = 0;
  std::string out;    // --help and --version text
  std::string error;  // one line, "liftshine: --option: what is wrong"
};

ParseResult ParseCommandLine(const std::vector<std::string>& args, const Environment& env);
ParseResult ParseCommandLine(int argc, const char* const* argv, const Environment& env);

// The default data dir: $XDG_DATA_HOME/liftshine, else $HOME/.local/share/liftshine ("" if neither).
std::string DefaultDataDir(const Environment& env);
// The cache dir (rebuildable files such as synthesized sounds): $XDG_CACHE_HOME/liftshine, else
// $HOME/.cache/liftshine ("" if neither: nothing is cached on disk).
std::string DefaultCacheDir(const Environment& env);

// Value checks, one per option kind; false with a reason (without the option name) in *why.
bool ParseScreen(const std::string& text, int* w, int* h, std::string* why);
bool ParseLocalDateTime(const std::string& text, LocalDateTime* out, std::string* why);
// "SECONDS:X,Y" of --tap, X and Y inside a WIDTH x HEIGHT screen.
bool ParseTap(const std::string& text, int width, int height, ScriptedTap* out, std::string* why);

}  // namespace ls::app
