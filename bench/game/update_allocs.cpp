// Heap allocations per game update: a headless Level 1 run by the built-in player, update only
// (no frame drawn), with every operator new on the game thread counted frame by frame. Steady
// state is the run's frames 1,200 to 3,400: Level 1 in play (it opens near frame 900 and is won
// after frame 3,600 for seed 1), no scene being built. Prints the median, p90, max and mean allocations per
// frame there, next to the whole run's mean. Run: bench_update_allocs [SEED] (the release build;
// LIFTSHINE_ASSETS overrides the assets).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "game/install.hpp"

// The replacements below pair malloc with free; GCC sees `new` meet `free` once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Only the game thread counts (a worker thread's allocations are not the update's).
thread_local bool tCounting = false;
uint64_t gCount = 0;
}  // namespace

void* operator new(std::size_t n) {
  if (tCounting) ++gCount;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  if (tCounting) ++gCount;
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

constexpr size_t kSteadyFrom = 1200;
constexpr size_t kSteadyTo = 3400;

int Run(const std::string& seed) {
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "liftshine_bench_allocs";
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  std::filesystem::create_directories(dataDir, ec);
  const std::vector<std::string> args = {"--headless", "--autoplay",    "1", "--seed", seed,
                                         "--data-dir", dataDir.string()};
  app::ParseResult parsed = app::ParseCommandLine(args, app::Environment::FromProcess());
  if (!parsed.config) {
    std::fprintf(stderr, "bench_update_allocs: %s\n", parsed.error.c_str());
    return 1;
  }
  app::AppConfig config = *parsed.config;
  std::string notice, why;
  std::unique_ptr<app::Platform> platform = app::ChoosePlatform(config, &notice);
  std::vector<uint64_t> perFrame;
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
    perFrame.reserve(8000);
    while (!engine.quitRequested() && !engine.quitting()) {
      gCount = 0;
      tCounting = true;
      engine.Frame();
      tCounting = false;
      perFrame.push_back(gCount);
    }
    engine.Quit();
    platform->Shutdown(engine);
  }
  std::filesystem::remove_all(dataDir, ec);
  if (perFrame.size() < kSteadyTo) {
    std::fprintf(stderr, "bench_update_allocs: the run ended at frame %zu, before the window\n",
                 perFrame.size());
    return 1;
  }
  std::vector<uint64_t> steady(perFrame.begin() + kSteadyFrom, perFrame.begin() + kSteadyTo);
  double sum = 0.0, all = 0.0;
  for (uint64_t c : steady) sum += static_cast<double>(c);
  for (uint64_t c : perFrame) all += static_cast<double>(c);
  std::sort(steady.begin(), steady.end());
  const auto at = [&](double q) {
    return steady[static_cast<size_t>(q * static_cast<double>(steady.size() - 1))];
  };
  std::printf("Level 1, headless, update only, seed %s: heap allocations per frame on the game thread\n",
              seed.c_str());
  std::printf("  frames %zu-%zu (steady play): median %llu  p90 %llu  max %llu  mean %.1f\n", kSteadyFrom,
              kSteadyTo, static_cast<unsigned long long>(at(0.5)), static_cast<unsigned long long>(at(0.9)),
              static_cast<unsigned long long>(steady.back()), sum / static_cast<double>(steady.size()));
  std::printf("  whole run (%zu frames, scene builds included): mean %.1f\n", perFrame.size(),
              all / static_cast<double>(perFrame.size()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return Run(argc > 1 ? argv[1] : "1"); }
