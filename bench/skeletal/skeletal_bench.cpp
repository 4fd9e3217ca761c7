// Cost of one skeleton frame (AnimationState Update + Apply + world transforms) for the authored
// car (48 bones, 59 slots), reported per bone, next to its parts and the drawing, in one run.
// Run: bench_skeletal [--benchmark_filter=...]; LIFTSHINE_ASSETS overrides the assets folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/skeletal/animation_state.hpp"
#include "engine/skeletal/skeleton.hpp"
#include "engine/skeletal/skeleton_json.hpp"
#include "engine/skeletal/skeleton_renderer.hpp"

namespace {

std::shared_ptr<const ls::SkeletonData> Car() {
  static std::shared_ptr<const ls::SkeletonData> data = [] {
    const char* env = std::getenv("LIFTSHINE_ASSETS");
    const std::string dir = env != nullptr ? env : LIFTSHINE_ASSETS_DIR;
    std::string error;
    auto d = ls::LoadSkeletonData(dir + "/skeletons/car.json", error);
    if (!d) std::fprintf(stderr, "%s\n", error.c_str());
    return d;
  }();
  return data;
}

void PerBone(benchmark::State& st, size_t bones) {
  st.counters["bones"] = static_cast<double>(bones);
  st.counters["per_bone"] =
      benchmark::Counter(static_cast<double>(bones) * static_cast<double>(st.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole per-frame step, with two tracks playing (drive + idle), as the game does.
void BM_SkeletonFrame(benchmark::State& st) {
  auto data = Car();
  if (!data) return st.SkipWithError("no car.json");
  ls::Skeleton sk(data);
  ls::AnimationState state(data);
  state.SetAnimation(0, "drive", true);
  state.SetAnimation(1, "idle", true);
  for (auto _ : st) {
    state.Update(1.0f / 60.0f);
    state.Apply(sk);
    sk.UpdateWorldTransform();
    benchmark::DoNotOptimize(sk.bones().back().world);
  }
  PerBone(st, data->bones.size());
}
BENCHMARK(BM_SkeletonFrame);

void BM_ApplyOnly(benchmark::State& st) {
  auto data = Car();
  if (!data) return st.SkipWithError("no car.json");
  ls::Skeleton sk(data);
  const ls::Animation* clean = data->FindAnimation("clean");
  float t = 0.0f;
  for (auto _ : st) {
    t = t > 1.2f ? 0.0f : t + 1.0f / 60.0f;
    clean->Apply(sk, t);
    benchmark::DoNotOptimize(sk.slots().back().color);
  }
  PerBone(st, data->bones.size());
}
BENCHMARK(BM_ApplyOnly);

void BM_WorldTransformOnly(benchmark::State& st) {
  auto data = Car();
  if (!data) return st.SkipWithError("no car.json");
  ls::Skeleton sk(data);
  for (auto _ : st) {
    sk.bones()[2].y += 1e-6f;
    sk.UpdateWorldTransform();
    benchmark::DoNotOptimize(sk.bones().back().world);
  }
  PerBone(st, data->bones.size());
}
BENCHMARK(BM_WorldTransformOnly);

// Building the triangles of every visible slot (into a target that drops them).
struct NullTarget final : ls::DrawTarget {
  int triangles = 0;
  void DrawGeometry(const ls::Texture*, const ls::Vertex*, int, const int*, int n) override {
    triangles += n / 3;
  }
  void SetClipRect(const int*) override {}
  int width() const override { return 1080; }
  int height() const override { return 1920; }
};

void BM_DrawGeometry(benchmark::State& st) {
  auto data = Car();
  if (!data) return st.SkipWithError("no car.json");
  ls::Skeleton sk(data);
  ls::SkeletonRenderer r;
  NullTarget target;
  const ls::Affine2 view{100, 0, 0, -100, 540, 960};
  int tris = 0;
  for (auto _ : st) tris = r.Draw(sk, view, 1.0f, target, nullptr);
  st.counters["triangles"] = tris;
}
BENCHMARK(BM_DrawGeometry);

}  // namespace

BENCHMARK_MAIN();
