// Heap allocations per game update: a headless run of the authored levels by the built-in player,
// update only (no frame drawn), with every operator new on the game thread counted frame by frame.
// A level's steady state is its time in play: from 120 frames after the level is built to 120
// frames before it is destroyed (the build, the step changes' first frames and the win animation
// fall in the margins or are what the p90 and max show). Prints each level's median, p90, max
// and mean allocations per frame there, next to the whole run's mean.
// Run: bench_update_allocs [SEED] [--levels N] [--sites] (the release build; LIFTSHINE_ASSETS
// overrides the assets). --sites also records a call stack of every allocation in the steady
// windows and prints the commonest ones (symbolised with addr2line; a build with -g names lines).
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/app_config.hpp"
#include "app/autoplay_feeder.hpp"
#include "app/command_line.hpp"
#include "app/platform.hpp"
#include "app/systems.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/render_system.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/install.hpp"

// The replacements below pair malloc with free; GCC sees `new` meet `free` once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Only the game thread counts (a worker thread's allocations are not the update's).
thread_local bool tCounting = false;
thread_local bool tInHook = false;
uint64_t gCount = 0;

// --sites: one call stack per allocation, kept in a buffer reserved before the run.
constexpr int kDepth = 12;
struct Site {
  uint32_t frame = 0;
  int depth = 0;
  std::array<void*, kDepth> pc{};
};
bool gSites = false;
bool gRecordFrame = false;  // a level has been in play for the margin
uint32_t gFrame = 0;
std::vector<Site>* gSiteLog = nullptr;

void Count() {
  if (!tCounting) return;
  ++gCount;
  if (!gSites || !gRecordFrame || tInHook || gSiteLog == nullptr || gSiteLog->size() == gSiteLog->capacity())
    return;
  tInHook = true;
  Site site;
  site.frame = gFrame;
  void* raw[kDepth + 2];
  const int n = backtrace(raw, kDepth + 2);
  // Skip this function and operator new.
  for (int i = 2; i < n; ++i) site.pc[static_cast<size_t>(site.depth++)] = raw[i];
  gSiteLog->push_back(site);
  tInHook = false;
}
}  // namespace

void* operator new(std::size_t n) {
  Count();
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  Count();
  const std::size_t al = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {
using namespace ls;

constexpr size_t kMargin = 120;

struct Frame {
  uint64_t allocs = 0;
  int level = 0;  // the authored level in play (0: none)
};

struct Window {
  int level = 0;
  size_t from = 0, to = 0;  // frames [from, to)
};

// Every stretch of frames with one level in play, less the margins at both ends.
std::vector<Window> SteadyWindows(const std::vector<Frame>& frames) {
  std::vector<Window> out;
  size_t i = 0;
  while (i < frames.size()) {
    if (frames[i].level == 0) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < frames.size() && frames[j].level == frames[i].level) ++j;
    if (j - i > 2 * kMargin + 60) out.push_back({frames[i].level, i + kMargin, j - kMargin});
    i = j;
  }
  return out;
}

// Drops template arguments from a demangled name: "std::vector<...>::push_back" reads better.
std::string Shorten(const std::string& name) {
  std::string out;
  int depth = 0;
  for (char c : name) {
    if (c == '<') {
      if (depth++ == 0) out += "<>";
    } else if (c == '>') {
      depth = depth > 0 ? depth - 1 : 0;
    } else if (depth == 0) {
      out += c;
    }
  }
  return out.size() > 150 ? out.substr(0, 150) + "..." : out;
}

// "function at file:line" for an address in a loaded object (inlined callers too), through
// addr2line.
std::string Symbolise(void* pc) {
  Dl_info info{};
  if (dladdr(pc, &info) == 0 || info.dli_fname == nullptr) return "?";
  const auto offset = reinterpret_cast<uintptr_t>(pc) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
  char cmd[1024];
  std::snprintf(cmd, sizeof cmd, "addr2line -f -C -i -e '%s' 0x%zx 2>/dev/null", info.dli_fname,
                static_cast<size_t>(offset));
  std::string out;
  if (FILE* f = popen(cmd, "r")) {
    char line[4096];
    bool name = true;  // addr2line alternates function and file:line lines
    while (std::fgets(line, sizeof line, f) != nullptr) {
      std::string l(line);
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      if (name) {
        if (!out.empty()) out += "\n      ";
        out += Shorten(l);
      } else {
        const size_t slash = l.rfind('/');
        out += "  " + (slash == std::string::npos ? l : l.substr(slash + 1));
      }
      name = !name;
    }
    pclose(f);
  }
  return out.empty() ? "?" : out;
}

void PrintSites(const std::vector<Site>& log, const std::vector<Window>& windows, size_t steadyFrames) {
  std::map<std::vector<void*>, uint64_t> bySite;
  for (const Site& s : log) {
    bool steady = false;
    for (const Window& w : windows) steady = steady || (s.frame >= w.from && s.frame < w.to);
    if (!steady) continue;
    ++bySite[std::vector<void*>(s.pc.begin(), s.pc.begin() + s.depth)];
  }
  std::vector<std::pair<uint64_t, const std::vector<void*>*>> top;
  for (const auto& [stack, n] : bySite) top.emplace_back(n, &stack);
  std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::printf("\nCommonest call stacks in the steady windows (allocations per steady frame):\n");
  for (size_t i = 0; i < top.size() && i < 40; ++i) {
    std::printf("\n%6.2f per frame (%llu)\n",
                static_cast<double>(top[i].first) / static_cast<double>(steadyFrames),
                static_cast<unsigned long long>(top[i].first));
    for (size_t k = 0; k < top[i].second->size() && k < 7; ++k)
      std::printf("    %s\n", Symbolise((*top[i].second)[k]).c_str());
  }
}

struct Options {
  std::string seed = "1";
  int levels = 9;
  bool sites = false;
};

int Run(const Options& opt) {
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "liftshine_bench_allocs";
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  std::filesystem::create_directories(dataDir, ec);
  const std::vector<std::string> args = {"--headless",    "--autoplay", std::to_string(opt.levels),
                                         "--seed",        opt.seed,     "--data-dir",
                                         dataDir.string()};
  app::ParseResult parsed = app::ParseCommandLine(args, app::Environment::FromProcess());
  if (!parsed.config) {
    std::fprintf(stderr, "bench_update_allocs: %s\n", parsed.error.c_str());
    return 1;
  }
  app::AppConfig config = *parsed.config;
  std::string notice, why;
  std::unique_ptr<app::Platform> platform = app::ChoosePlatform(config, &notice);
  std::vector<Frame> frames;
  std::vector<Site> siteLog;
  if (opt.sites) {
    siteLog.reserve(1'000'000);
    gSiteLog = &siteLog;
    gSites = true;
    void* warm[4];
    backtrace(warm, 4);  // loads the unwinder before anything is counted
  }
  {
    Engine engine(platform->MakeClock(), config.seed);
    engine.AddSystem(std::make_unique<app::PlatformSystem>(*platform, engine),
                     {Phase::Events, Phase::Present});
    app::AddEngineSystems(engine, config, platform->renderBackend(), app::AutoplayFeeder(config));
    if (!app::AddServices(engine, config, &why)) {
      std::fprintf(stderr, "bench_update_allocs: services: %s\n", why.c_str());
      return 1;
    }
    platform->Attach(engine);
    if (RenderSystem* render = engine.GetSystem<RenderSystem>()) render->set_drawOnDemand(true);
    game::GameOptions options;
    options.assetsDir = config.assetsDir;
    if (!game::InstallGame(engine, options)) {
      std::fprintf(stderr, "bench_update_allocs: the first scene could not be built\n");
      return 1;
    }
    frames.reserve(80000);
    size_t inPlay = 0;  // frames in a row with the same level
    while (!engine.quitRequested() && !engine.quitting()) {
      gCount = 0;
      gFrame = static_cast<uint32_t>(frames.size());
      gRecordFrame = inPlay >= kMargin;
      tCounting = true;
      engine.Frame();
      tCounting = false;
      Frame f;
      f.allocs = gCount;
      const game::GameController* gc = game::GameController::Instance.Get();
      const game::DataController* dc = game::DataController::Instance.Get();
      if (gc != nullptr && gc->lvl.IsAlive() && dc != nullptr) f.level = dc->playerData.actualLevel;
      inPlay = f.level != 0 && !frames.empty() && frames.back().level == f.level ? inPlay + 1 : 0;
      frames.push_back(f);
    }
    engine.Quit();
    platform->Shutdown(engine);
  }
  gSites = false;
  std::filesystem::remove_all(dataDir, ec);
  const std::vector<Window> windows = SteadyWindows(frames);
  if (windows.empty()) {
    std::fprintf(stderr, "bench_update_allocs: no level was in play long enough (%zu frames)\n",
                 frames.size());
    return 1;
  }
  std::printf("%d levels, headless, update only, seed %s: heap allocations per frame on the game thread\n",
              opt.levels, opt.seed.c_str());
  std::printf("  %-6s %-15s %7s %5s %5s %7s %7s\n", "level", "steady frames", "median", "p90", "max", "mean",
              "over 5");
  size_t steadyFrames = 0;
  uint64_t worstMedian = 0;
  for (const Window& w : windows) {
    std::vector<uint64_t> c;
    double sum = 0.0;
    size_t over = 0;  // frames with more than five
    for (size_t i = w.from; i < w.to; ++i) {
      c.push_back(frames[i].allocs);
      sum += static_cast<double>(frames[i].allocs);
      over += frames[i].allocs > 5 ? 1 : 0;
    }
    steadyFrames += c.size();
    std::sort(c.begin(), c.end());
    const auto at = [&](double q) { return c[static_cast<size_t>(q * static_cast<double>(c.size() - 1))]; };
    worstMedian = std::max(worstMedian, at(0.5));
    std::printf("  %-6d %6zu-%-8zu %7llu %5llu %5llu %7.2f %6.1f%%\n", w.level, w.from, w.to,
                static_cast<unsigned long long>(at(0.5)), static_cast<unsigned long long>(at(0.9)),
                static_cast<unsigned long long>(c.back()), sum / static_cast<double>(c.size()),
                100.0 * static_cast<double>(over) / static_cast<double>(c.size()));
  }
  double all = 0.0;
  for (const Frame& f : frames) all += static_cast<double>(f.allocs);
  std::printf("  worst level median %llu; whole run (%zu frames, scene builds included): mean %.1f\n",
              static_cast<unsigned long long>(worstMedian), frames.size(),
              all / static_cast<double>(frames.size()));
  if (opt.sites) PrintSites(siteLog, windows, steadyFrames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--sites") {
      opt.sites = true;
    } else if (a == "--levels" && i + 1 < argc) {
      opt.levels = std::atoi(argv[++i]);
      if (opt.levels < 1) {
        std::fprintf(stderr, "bench_update_allocs: --levels wants a count of 1 or more, not '%s'\n", argv[i]);
        return 2;
      }
    } else if (!a.empty() && a[0] != '-') {
      opt.seed = a;
    } else {
      std::fprintf(stderr, "usage: bench_update_allocs [SEED] [--levels N] [--sites]\n");
      return 2;
    }
  }
  return Run(opt);
}
