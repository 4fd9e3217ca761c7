// Cost of one skeleton frame (AnimationState Update + Apply + world transforms) for the authored
// car (48 bones, 59 slots), reported per bone, next to its parts and the drawing, in one run.
// Run: bench_skeletal [--benchmark_filter=...]; LIFTSHINE_ASSETS overrides the assets folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/skeletal/animation.hpp"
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

// A curve-heavy clip: every bone of the car keyed on translate, rotate and scale with 24 Bezier keys
// a second over 2 s (three ease shapes taking turns), applied at 60 fps. Nearly all of its cost is
// easing the keys, so it shows what one curve evaluation costs.
ls::Curve BenchCurve(int k) {
  static const float shapes[3][4] = {
      {0.42f, 0.0f, 0.58f, 1.0f}, {0.25f, 0.1f, 0.25f, 1.0f}, {0.6f, -0.3f, 0.3f, 1.4f}};
  const float* c = shapes[k % 3];
  return ls::Curve::Bezier(c[0], c[1], c[2], c[3]);  // prepared, as the skeleton loader makes them
}

ls::Animation CurveHeavyClip(size_t bones) {
  ls::Animation a;
  a.name = "curve_heavy";
  a.duration = 2.0f;
  for (size_t b = 0; b < bones; ++b)
    for (ls::TimelineType type :
         {ls::TimelineType::Translate, ls::TimelineType::Rotate, ls::TimelineType::Scale}) {
      ls::Timeline tl;
      tl.type = type;
      tl.target = static_cast<int>(b);
      for (int k = 0; k <= 48; ++k) {
        ls::TimelineKey key;
        key.time = static_cast<float>(k) / 24.0f;
        const float wave = (k % 2 == 0 ? 1.0f : -1.0f) * (1.0f + 0.1f * static_cast<float>(b % 5));
        key.v[0] = type == ls::TimelineType::Scale ? 1.0f + 0.05f * wave : wave;
        key.v[1] = type == ls::TimelineType::Scale ? 1.0f - 0.05f * wave : -wave;
        key.curve = BenchCurve(k + static_cast<int>(b));
        tl.keys.push_back(key);
      }
      a.timelines.push_back(std::move(tl));
    }
  return a;
}

void BM_CurveHeavyClip(benchmark::State& st) {
  auto data = Car();
  if (!data) return st.SkipWithError("no car.json");
  ls::Skeleton sk(data);
  const ls::Animation clip = CurveHeavyClip(data->bones.size());
  float t = 0.0f;
  for (auto _ : st) {
    t = t > 2.0f ? 0.0f : t + 1.0f / 60.0f;
    clip.Apply(sk, t);
    benchmark::DoNotOptimize(sk.bones().back().rotation);
  }
  PerBone(st, data->bones.size());
  st.counters["curves"] = static_cast<double>(clip.timelines.size());
}
BENCHMARK(BM_CurveHeavyClip);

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
