// Start-up of the game next to the least an SDL2 program needs to show a frame, measured side by
// side in one run: each program is spawned, and the time from spawn to exit is taken (the game
// with `--frames 1`, the minimal programs after their single present), so start, one frame and
// quitting are counted on both sides. Runs alternate between the programs and the median of each
// is printed with its ratio to the minimal program.
//   headless: liftshine --headless --frames 1  vs  bench_start_minimal_offscreen
//   window:   liftshine --frames 1             vs  bench_start_minimal_window (only with $DISPLAY)
// The game runs with a fresh data dir and its own $XDG_CACHE_HOME: the first game run of each
// kind starts on an empty cache ("cold"), the rest on the cache that run left ("warm").
// Run: bench_start [RUNS] (default 7), under xvfb-run for the window figures.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Milliseconds from spawn to exit, or a negative figure when the program failed.
double TimeRun(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envStore;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string kv = *e;
    const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& x) {
      return kv.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
    });
    if (!replaced) envStore.push_back(kv);
  }
  envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (const std::string& e : envStore) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1.0;
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1.0;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Pair {
  const char* name;
  std::vector<std::string> minimal;
  std::vector<std::string> game;
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const fs::path tmp = fs::temp_directory_path() / ("liftshine_bench_start_" + std::to_string(getpid()));
  const std::string dataDir = (tmp / "data").string();
  const std::string game = LIFTSHINE_GAME_BIN;
  std::vector<Pair> pairs = {{"headless", {LIFTSHINE_MINIMAL_OFFSCREEN}, {game, "--headless"}}};
  if (std::getenv("DISPLAY") != nullptr)
    pairs.push_back({"window", {LIFTSHINE_MINIMAL_WINDOW}, {game}});
  else
    std::printf("no $DISPLAY: window figures skipped (run under xvfb-run)\n");

  std::printf("start to exit after the first frame, median of %d runs, ms\n\n", runs);
  std::printf("%-10s %10s %10s %10s %8s %8s\n", "", "minimal", "game cold", "game warm", "cold", "warm");
  int failures = 0;
  for (Pair& p : pairs) {
    p.game.insert(p.game.end(), {"--frames", "1", "--seed", "1", "--data-dir", dataDir});
    const std::string cache = (tmp / (std::string("cache_") + p.name)).string();
    const std::vector<std::string> env = {"XDG_CACHE_HOME=" + cache};
    std::vector<double> minimal, warm;
    double cold = 0.0;
    for (int i = 0; i <= runs; ++i) {
      std::error_code ec;
      fs::remove_all(dataDir, ec);
      const double m = TimeRun(p.minimal, {});
      const double g = TimeRun(p.game, env);
      if (m < 0.0 || g < 0.0) {
        std::fprintf(stderr, "bench_start: %s run %d failed (%s)\n", p.name, i, m < 0.0 ? "minimal" : "game");
        ++failures;
        continue;
      }
      if (i == 0) {
        cold = g;
      } else {
        warm.push_back(g);
      }
      minimal.push_back(m);
    }
    const double mm = Median(minimal), gw = Median(warm);
    std::printf("%-10s %10.1f %10.1f %10.1f %7.1fx %7.1fx\n", p.name, mm, cold, gw, mm > 0 ? cold / mm : 0.0,
                mm > 0 ? gw / mm : 0.0);
  }
  std::error_code ec;
  fs::remove_all(tmp, ec);
  return failures == 0 ? 0 : 1;
}
