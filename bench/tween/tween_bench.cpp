// Cost of one tween tick: nanoseconds per active tween per frame, with 10,000 tweens alive.
// The manager's Tick is timed alone (the engine frame around it also walks every component).
// Each case prints `ns_per_tween`, and the run ends with each case's ratio to a hand-written loop
// doing the same writes (DirectWrite): compare those side by side, not across machines. The ticks
// are timed in the thread's CPU time, so time the scheduler gives other processes on a shared
// machine is not counted (their effect on the caches still is).
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/tween/tweens.hpp"

namespace {

using namespace ls;

// Nanoseconds of CPU time this thread has used.
double ThreadNs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

struct World {
  Engine e;
  TweenManager& m = e.AddSystem(std::make_unique<TweenManager>(e), {Phase::Tweens});
  std::vector<Transform*> objects;
  explicit World(int n) {
    objects.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) objects.push_back(&e.CreateObject("o").transform());
  }
  // Two frames so the clock has a real delta; the tweens start up here, not in the timed loop.
  void Warm() {
    e.Frame();
    e.Frame();
  }
};

template <class Setup>
void RunTicks(benchmark::State& state, Setup setup) {
  const int n = static_cast<int>(state.range(0));
  World w(n);
  setup(w);
  w.Warm();
  double ns = 0.0;
  for (auto _ : state) {
    const double t0 = ThreadNs();
    w.m.Tick(Phase::Tweens);
    ns += ThreadNs() - t0;
  }
  const double ticks = static_cast<double>(state.iterations());
  state.counters["ns_per_tween"] = ns / (ticks * static_cast<double>(n));
  state.counters["active"] = static_cast<double>(w.m.ActiveCount());
  state.SetItemsProcessed(state.iterations() * n);
}

// Baseline: the writes an eased one-axis move makes, done by hand (no tween bookkeeping).
void BM_DirectWrite(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World w(n);
  w.Warm();
  float t = 0.0f;
  double ns = 0.0;
  for (auto _ : state) {
    const double t0 = ThreadNs();
    t = t >= 1.0f ? 0.0f : t + w.e.time().deltaTime();
    const float f = EaseValue(Ease::OutQuad, t);
    for (Transform* tr : w.objects) {
      Vec3 p = tr->position();
      p.y = 5.0f * f;
      tr->set_position(p);
    }
    benchmark::ClobberMemory();
    ns += ThreadNs() - t0;
  }
  state.counters["ns_per_tween"] = ns / (static_cast<double>(state.iterations()) * static_cast<double>(n));
  state.SetItemsProcessed(state.iterations() * n);
}

// One axis of a Transform (the commonest game tween), endless yoyo so it never finishes.
void BM_MoveY(benchmark::State& state) {
  RunTicks(state, [](World& w) {
    for (Transform* t : w.objects) Tweens::DOMoveY(*t, 5.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  });
}

// Whole Vec3 local position.
void BM_LocalMove(benchmark::State& state) {
  RunTicks(state, [](World& w) {
    for (Transform* t : w.objects) Tweens::DOLocalMove(*t, {1, 2, 3}, 1.0f).SetLoops(-1, LoopType::Yoyo);
  });
}

// Closure tweens of plain floats, owned by an object.
void BM_ClosureFloat(benchmark::State& state) {
  static std::vector<float> values;
  RunTicks(state, [](World& w) {
    values.assign(w.objects.size(), 0.0f);
    for (size_t i = 0; i < w.objects.size(); ++i) {
      float* v = &values[i];
      Tweens::To<float>(
          w.e, &w.objects[i]->gameObject(), [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)
          .SetLoops(-1, LoopType::Restart);
    }
  });
}

// Sequences of four nested moves each (n / 4 sequences, n nested tweens).
void BM_Sequences(benchmark::State& state) {
  RunTicks(state, [](World& w) {
    for (size_t i = 0; i + 3 < w.objects.size(); i += 4) {
      Sequence& s = Tweens::Sequence(w.e);
      for (size_t k = 0; k < 4; ++k) s.Join(Tweens::DOMoveX(*w.objects[i + k], 1.0f, 0.5f));
      s.SetLoops(-1, LoopType::Yoyo);
    }
  });
}

// Churn: short tweens that finish and start a new one from OnComplete (slots and memory recycled).
void Respawn(Transform* t) {
  Tweens::DOMoveX(*t, t->position().x + 1.0f, 0.1f).OnComplete([t] { Respawn(t); });
}
void BM_Churn(benchmark::State& state) {
  RunTicks(state, [](World& w) {
    for (Transform* t : w.objects) Respawn(t);
  });
}

BENCHMARK(BM_DirectWrite)->Arg(10000);
BENCHMARK(BM_MoveY)->Arg(10000);
BENCHMARK(BM_LocalMove)->Arg(10000);
BENCHMARK(BM_ClosureFloat)->Arg(10000);
BENCHMARK(BM_Sequences)->Arg(10000);
BENCHMARK(BM_Churn)->Arg(10000);

// Prints the usual table, then every case's ns_per_tween as a ratio to the DirectWrite baseline.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("ns_per_tween");
      if (it != r.counters.end()) figures_[r.benchmark_name()] = it->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double base = 0.0;
    for (auto& [name, ns] : figures_)
      if (name.find("DirectWrite") != std::string::npos) base = ns;
    std::printf("\nTween tick, ns per active tween per frame (ratio to DirectWrite):\n");
    for (auto& [name, ns] : figures_)
      std::printf("  %-28s %8.1f ns   %6.2fx\n", name.c_str(), ns, base > 0.0 ? ns / base : 0.0);
  }

 private:
  std::map<std::string, double> figures_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
