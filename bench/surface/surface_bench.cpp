// What the surface answering the tool costs per frame at 1080x1920: Level 1's dirty car drawn by
// the software renderer as a plain frame, then with its 54 mud and dust slots drawn through a Clear
// mask that a hose stroke (radius 0.4, the middle water) works every frame, the stroke and the
// upload alone, and the ratios, all in one run.
// Run: bench_surface; LIFTSHINE_ASSETS overrides the assets folder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/skeletal/animation.hpp"
#include "engine/skeletal/skeletal_system.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/skeletal/skeleton_data.hpp"
#include "engine/skeletal/surface_mask.hpp"

namespace {

std::string Assets() {
  const char* env = std::getenv("LIFTSHINE_ASSETS");
  return env != nullptr ? env : LIFTSHINE_ASSETS_DIR;
}

struct Bay {
  Bay() {
    engine.log().set_stderrEnabled(false);
    std::string why;
    auto backend = ls::OffscreenBackend::Create(1080, 1920, &why);
    if (!backend) std::fprintf(stderr, "bench_surface: %s\n", why.c_str());
    render = &engine.AddSystem(std::make_unique<ls::RenderSystem>(engine, std::move(backend)),
                               {ls::Phase::Render, ls::Phase::Present});
    ls::GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().set_position({0, 0, -10});
    cam.AddComponent<ls::Camera>().orthographicSize = 9.33f;
    ls::SkeletalSystem::Install(engine, Assets());
    ls::GameObject& car = engine.CreateObject("car");
    anim = &car.AddComponent<ls::SkeletonAnimation>();
    anim->skeletonDataAsset = "skeletons/vehicle_1.json";
    anim->AnimationName = "idle_dirty";
    anim->loop = true;
    engine.Frame();
  }
  // The slots wash_1 fades out, bound to one mask over their bounds, as the hose step binds them.
  int BindMud() {
    ls::Skeleton& sk = anim->Skeleton();
    const ls::Animation* wash = sk.data().FindAnimation("wash_1");
    if (wash == nullptr) return 0;
    mask = std::make_shared<ls::SurfaceMask>(ls::Vec2{-4.2f, -0.2f}, ls::Vec2{4.2f, 3.0f}, 1920.0f / 18.66f,
                                             ls::SurfaceMask::Mode::Clear);
    int n = 0;
    for (const ls::Timeline& tl : wash->timelines)
      if (tl.type == ls::TimelineType::Alpha && tl.keys.back().v[0] < tl.keys.front().v[0])
        n += anim->BindSurfaceMask(sk.slots()[static_cast<size_t>(tl.target)].data->name, mask) ? 1 : 0;
    return n;
  }
  // One frame's stroke: the nozzle moves 0.12 units along a sweep over the car.
  void Stroke() {
    const float t = static_cast<float>(step++);
    const ls::Vec2 p{3.6f * std::sin(t * 0.031f), 1.3f + 1.1f * std::sin(t * 0.0071f)};
    mask->Stroke(last, p, 0.4f);
    last = p;
  }
  ls::Engine engine;
  ls::RenderSystem* render = nullptr;
  ls::SkeletonAnimation* anim = nullptr;
  std::shared_ptr<ls::SurfaceMask> mask;
  ls::Vec2 last{-3.6f, 1.3f};
  int step = 0;
};

void BM_PlainFrame(benchmark::State& st) {
  Bay bay;
  for (auto _ : st) {
    bay.render->RenderFrame();
    bay.render->backend().Present();
  }
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMillisecond);

void BM_MaskedFrame(benchmark::State& st) {
  Bay bay;
  st.counters["slots"] = bay.BindMud();
  for (auto _ : st) {
    bay.Stroke();
    bay.render->RenderFrame();
    bay.render->backend().Present();
  }
}
BENCHMARK(BM_MaskedFrame)->Unit(benchmark::kMillisecond);

// The clearing alone: one stroke on the CPU and the upload of what it changed.
void BM_StrokeAndUpload(benchmark::State& st) {
  Bay bay;
  bay.BindMud();
  ls::DrawTarget& target = bay.render->backend().target();
  for (auto _ : st) {
    bay.Stroke();
    benchmark::DoNotOptimize(bay.mask->Upload(target));
  }
  st.counters["texels"] = bay.mask->width() * bay.mask->height();
}
BENCHMARK(BM_StrokeAndUpload)->Unit(benchmark::kMicrosecond);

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
    const double plain = times_["BM_PlainFrame"], masked = times_["BM_MaskedFrame"];
    const double clearing = times_["BM_StrokeAndUpload"];
    if (plain > 0 && masked > 0)
      std::printf("masked frame = %.3f x plain frame (%.3f ms vs %.3f ms; %.3f ms more)\n", masked / plain,
                  masked * 1e3, plain * 1e3, (masked - plain) * 1e3);
    if (plain > 0 && clearing > 0)
      std::printf("stroke + upload = %.4f x plain frame (%.3f ms)\n", clearing / plain, clearing * 1e3);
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
