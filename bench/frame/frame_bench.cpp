// Cost of one Engine::Frame with 1,000 objects, each with a component that has an Update, next to
// the same objects without Update work and an empty engine, so the ratio shows what the per-object
// Update dispatch costs. Figures are microseconds per frame.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"

namespace {

// A small but real Update: moves its object a little, as a typical behaviour does.
struct Mover : ls::ComponentT<Mover> {
  float speed = 1.0f;
  void Update() override {
    ls::Vec3 p = transform().localPosition();
    p.x += speed * engine().time().deltaTime();
    if (p.x > 10.0f) p.x = -10.0f;
    transform().set_localPosition(p);
  }
};

// The same object without per-frame work.
struct Idle : ls::ComponentT<Idle> {
  bool WantsUpdate() const override { return false; }
};

template <class C>
void Populate(ls::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.CreateObject("obj" + std::to_string(i)).AddComponent<C>();
  engine.Frame();  // Start runs in the first frame; measure steady frames only
}

void BM_Frame_1000_Updating(benchmark::State& state) {
  ls::Engine engine;
  engine.log().set_stderrEnabled(false);
  Populate<Mover>(engine, 1000);
  for (auto _ : state) engine.Frame();
  state.counters["objects"] = 1000;
}

void BM_Frame_1000_WithoutUpdate(benchmark::State& state) {
  ls::Engine engine;
  Populate<Idle>(engine, 1000);
  for (auto _ : state) engine.Frame();
  state.counters["objects"] = 1000;
}

void BM_Frame_Empty(benchmark::State& state) {
  ls::Engine engine;
  for (auto _ : state) engine.Frame();
}

BENCHMARK(BM_Frame_1000_Updating)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_1000_WithoutUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Empty)->Unit(benchmark::kMicrosecond);

}  // namespace
