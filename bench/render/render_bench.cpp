// Full 1080x1920 software-rendered frames of two scenes — a busy one built in code and the game's
// sandbox scene (assets/scenes/sandbox.json: background, a 40-bone vehicle, the lift, ~500
// particles, 30-odd UI widgets) — next to a plain memcpy of a 1080x1920x4 framebuffer, measured
// in the same run; prints each frame time / memcpy time.
//   bench_render                 the benchmark
//   bench_render --preview F.png writes one frame of the busy scene to F.png and exits
//   bench_render --sandbox F.png writes one frame of the sandbox scene to F.png and exits
//   bench_render --window F.png  shows the scene in a window for 2 s, saves its last frame to F.png
//   bench_render --draw-frames N [--plain]  draws N busy frames (with or without the shortcuts), for
//                                profilers and counters
//   bench_render --compare       draws both scenes with and without the draw target's shortcuts
//                                and prints how far the two frames differ
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "busy_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/sdl_window.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "sandbox_scene.hpp"

// The font stack (fontconfig, under the sandbox's labels) keeps caches for the process's life.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace {

constexpr int kW = 1080, kH = 1920;

ls::RenderSystem& AddOffscreenRender(ls::Engine& engine) {
  std::string why;
  auto backend = ls::OffscreenBackend::Create(kW, kH, &why);
  if (!backend) std::fprintf(stderr, "bench_render: %s\n", why.c_str());
  return engine.AddSystem(std::make_unique<ls::RenderSystem>(engine, std::move(backend)),
                          {ls::Phase::Render, ls::Phase::Present});
}

struct Scene {
  ls::Engine engine;
  ls::RenderSystem* render = nullptr;
  int sprites = 0;
  Scene() {
    render = &AddOffscreenRender(engine);
    sprites = ls::BuildBusyScene(engine, LIFTSHINE_ASSETS_DIR);
    // Warm the particle systems up to their steady 500 live particles.
    for (int i = 0; i < 90; ++i) engine.Frame();
  }
  int Particles() {
    int n = 0;
    for (ls::GameObject* o : engine.AllRootObjects())
      if (auto* ps = o->GetComponent<ls::ParticleSystem>()) n += ps->particleCount();
    return n;
  }
};

// The sandbox scene, loaded from its file, after 3 s so the spray and the bubbles are steady.
struct Sandbox {
  ls::Engine engine;
  ls::RenderSystem* render = nullptr;
  bool loaded = false;
  Sandbox() {
    render = &AddOffscreenRender(engine);
    loaded = ls::LoadSandbox(engine, LIFTSHINE_ASSETS_DIR);
    if (!loaded) std::fprintf(stderr, "bench_render: the sandbox scene did not load\n");
    for (int i = 0; i < 180; ++i) engine.Frame();
  }
};

void BM_MemcpyFramebuffer(benchmark::State& state) {
  std::vector<uint8_t> src(static_cast<size_t>(kW) * kH * 4, 7), dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(src.size()));
}
BENCHMARK(BM_MemcpyFramebuffer);

// state.range(0): 1 with the draw target's shortcuts (the game's frame), 0 without (every run
// blended and every scaled copy filtered linearly: the frame as it was drawn before them).
void BM_BusyFrameSoftware(benchmark::State& state) {
  Scene scene;
  scene.render->backend().target().set_shortcuts(state.range(0) != 0);
  for (auto _ : state) {
    scene.render->RenderFrame();
    scene.render->backend().Present();
  }
  state.counters["sprites"] = scene.sprites;
  state.counters["particles"] = scene.Particles();
  state.counters["triangles"] = scene.render->backend().target().trianglesThisFrame();
}
BENCHMARK(BM_BusyFrameSoftware)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SandboxFrameSoftware(benchmark::State& state) {
  Sandbox scene;
  if (!scene.loaded) {
    state.SkipWithError("the sandbox scene did not load");
    return;
  }
  scene.render->backend().target().set_shortcuts(state.range(0) != 0);
  for (auto _ : state) {
    scene.render->RenderFrame();
    scene.render->backend().Present();
  }
  const ls::SandboxCounts n = ls::CountSandbox(scene.engine);
  state.counters["bones"] = n.bones;
  state.counters["particles"] = n.particles;
  state.counters["widgets"] = n.widgets;
  state.counters["triangles"] = scene.render->backend().target().trianglesThisFrame();
}
BENCHMARK(BM_SandboxFrameSoftware)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the ratio of the frame to the memcpy.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration)
        times_[r.benchmark_name()] = r.GetAdjustedRealTime() * Scale(r.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double copy = times_["BM_MemcpyFramebuffer"];
    for (const auto& [name, label] :
         {std::pair{"BM_BusyFrameSoftware", "busy"}, std::pair{"BM_SandboxFrameSoftware", "sandbox"}}) {
      const double frame = times_[std::string(name) + "/1"], plain = times_[std::string(name) + "/0"];
      if (copy > 0 && frame > 0)
        std::printf("%s 1080x1920 software frame = %.1f x memcpy of the framebuffer (%.3f ms vs %.3f ms)\n",
                    label, frame / copy, frame * 1e3, copy * 1e3);
      if (plain > 0 && frame > 0)
        std::printf(
            "%s frame with the draw target's shortcuts = %.2f x the frame without them (%.3f ms vs %.3f "
            "ms)\n",
            label, frame / plain, frame * 1e3, plain * 1e3);
    }
  }

 private:
  static double Scale(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kNanosecond:
        return 1e-9;
      case benchmark::kMicrosecond:
        return 1e-6;
      case benchmark::kMillisecond:
        return 1e-3;
      default:
        return 1.0;
    }
  }
  std::map<std::string, double> times_;
};

// The same scene through the window backend, with the wall clock.
int ShowWindow(const char* shot) {
  std::string why;
  auto window = ls::SdlWindow::Open({}, &why);
  if (!window) {
    std::fprintf(stderr, "bench_render: %s\n", why.c_str());
    return 1;
  }
  int code = 0;
  {
    ls::Engine engine(std::make_unique<ls::RealClock>());
    auto& render = engine.AddSystem(std::make_unique<ls::RenderSystem>(engine, *window), {ls::Phase::Render});
    ls::BuildBusyScene(engine, LIFTSHINE_ASSETS_DIR);
    std::printf("bench_render: %s, %s\n", window->name(), window->accelerated() ? "accelerated" : "software");
    while (engine.time().realtimeSinceStartup() < 2.0f && !engine.quitRequested()) {
      window->PumpEvents(engine);
      engine.Frame();
      if (engine.time().realtimeSinceStartup() >= 1.9f) break;
      window->Present();
    }
    code = render.SaveScreenshot(shot) ? 0 : 1;
    window->Present();
  }
  return code;
}

// Both frames of one scene, drawn with and without the shortcuts: how many pixels differ, the
// largest difference of a channel, and the mean absolute difference over every channel.
template <typename S>
int CompareShortcuts(const char* label) {
  S scene;
  ls::SdlDrawTarget& target = scene.render->backend().target();
  auto* offscreen = dynamic_cast<ls::OffscreenBackend*>(&scene.render->backend());
  if (offscreen == nullptr) return 1;
  std::vector<uint32_t> frames[2];
  for (int plain = 0; plain < 2; ++plain) {
    target.set_shortcuts(plain == 0);
    scene.render->RenderFrame();
    const SDL_Surface* s = offscreen->surface();
    for (int y = 0; y < s->h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      frames[plain].insert(frames[plain].end(), row, row + s->w);
    }
  }
  size_t differing = 0;
  int worst = 0;
  double sum = 0.0;
  for (size_t i = 0; i < frames[0].size(); ++i) {
    if (frames[0][i] == frames[1][i]) continue;
    ++differing;
    for (int shift = 0; shift < 32; shift += 8) {
      const int d = std::abs(static_cast<int>((frames[0][i] >> shift) & 255u) -
                             static_cast<int>((frames[1][i] >> shift) & 255u));
      worst = std::max(worst, d);
      sum += d;
    }
  }
  const double mae = sum / (static_cast<double>(frames[0].size()) * 4.0 * 255.0);
  std::printf("%s: %zu of %zu pixels differ, largest channel difference %d, mean absolute difference %.5f\n",
              label, differing, frames[0].size(), worst, mae);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--draw-frames") == 0) {
    // For profilers and counters (perf stat): N busy frames, with or without the shortcuts.
    Scene scene;
    scene.render->backend().target().set_shortcuts(!(argc == 4 && std::strcmp(argv[3], "--plain") == 0));
    for (int i = 0, n = std::atoi(argv[2]); i < n; ++i) scene.render->RenderFrame();
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--compare") == 0)
    return CompareShortcuts<Scene>("busy") | CompareShortcuts<Sandbox>("sandbox");
  if (argc == 3 && std::strcmp(argv[1], "--preview") == 0) {
    Scene scene;
    scene.engine.Frame();
    const bool ok = scene.render->SaveScreenshot(argv[2]);
    std::printf("%s: %d sprites, %d particles\n", argv[2], scene.sprites, scene.Particles());
    return ok ? 0 : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "--sandbox") == 0) {
    Sandbox scene;
    scene.engine.Frame();
    const bool ok = scene.loaded && scene.render->SaveScreenshot(argv[2]);
    const ls::SandboxCounts n = ls::CountSandbox(scene.engine);
    std::printf("%s: %d bones, %d particles, %d widgets\n", argv[2], n.bones, n.particles, n.widgets);
    return ok ? 0 : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "--window") == 0) return ShowWindow(argv[2]);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
