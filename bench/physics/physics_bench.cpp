// What the game's physics use costs, side by side in one run:
//  - PointTestConcave: one exact point test on a 24-corner concave vehicle outline (the coverage
//    grid does (rows+1)*(cols+1) of these after every lift move);
//  - OverlapPointAll with N colliders through Box2D's broad phase, with and without the per-query
//    transform sync, against BruteForce (testing every collider): the ratio shows what the broad
//    phase buys and what the sync costs;
//  - StepWithTriggers: one 0.02 s step with N static colliders and 10 moving kinematic triggers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics2d.hpp"

namespace {

using namespace ls;

std::vector<Vec2> VehicleOutline() {
  // A wavy car silhouette: 24 corners, concave along the top.
  std::vector<Vec2> pts;
  for (int i = 0; i < 12; ++i) pts.push_back({-3.0f + 0.5f * static_cast<float>(i), -1.0f});
  for (int i = 11; i >= 0; --i) {
    const float x = -3.0f + 0.5f * static_cast<float>(i);
    pts.push_back({x, 1.0f + 0.4f * std::sin(x * 2.0f)});
  }
  return pts;
}

struct World {
  Engine e;
  Physics2D& physics = Physics2D::Install(e);
  std::vector<Collider2D*> cols;
  explicit World(int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
      GameObject& o = e.CreateObject("c");
      o.transform().set_position(
          {static_cast<float>(i % side) * 2.0f, static_cast<float>(i / side) * 2.0f, 0});
      auto& b = o.AddComponent<BoxCollider2D>();
      b.size = {1.5f, 1.5f};
      cols.push_back(&b);
    }
  }
};

void PointTestConcave(benchmark::State& state) {
  Engine e;
  GameObject& o = e.CreateObject("car");
  o.transform().set_eulerAngles({0, 0, 10});
  auto& poly = o.AddComponent<PolygonCollider2D>();
  poly.points = VehicleOutline();
  float x = -3.0f;
  int inside = 0;
  for (auto _ : state) {
    inside += poly.OverlapPoint({x, 0.5f}) ? 1 : 0;
    x = x > 3.0f ? -3.0f : x + 0.01f;
  }
  benchmark::DoNotOptimize(inside);
}
BENCHMARK(PointTestConcave);

void OverlapPointAll(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  w.physics.autoSyncTransforms = state.range(1) != 0;
  w.physics.SyncTransforms();
  size_t hits = 0;
  int i = 0;
  for (auto _ : state) {
    const Vec2 p{static_cast<float>(i % 17) * 0.9f, static_cast<float>(i % 13) * 0.9f};
    hits += w.physics.OverlapPointAll(p).size();
    ++i;
  }
  benchmark::DoNotOptimize(hits);
  state.SetLabel(state.range(1) != 0 ? "sync per query" : "no sync");
}
BENCHMARK(OverlapPointAll)->Args({100, 1})->Args({100, 0})->Args({1000, 1})->Args({1000, 0});

void BruteForce(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  size_t hits = 0;
  int i = 0;
  for (auto _ : state) {
    const Vec2 p{static_cast<float>(i % 17) * 0.9f, static_cast<float>(i % 13) * 0.9f};
    for (Collider2D* c : w.cols) hits += c->OverlapPoint(p) ? 1 : 0;
    ++i;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BruteForce)->Arg(100)->Arg(1000);

void StepWithTriggers(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  std::vector<Transform*> movers;
  for (int i = 0; i < 10; ++i) {
    GameObject& o = w.e.CreateObject("trigger");
    o.AddComponent<CircleCollider2D>().isTrigger = true;
    o.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    movers.push_back(&o.transform());
  }
  float t = 0.0f;
  for (auto _ : state) {
    for (size_t i = 0; i < movers.size(); ++i)
      movers[i]->set_position(
          {5.0f + 4.0f * std::cos(t + static_cast<float>(i)), 5.0f + 4.0f * std::sin(t), 0});
    w.physics.Simulate(0.02f);
    t += 0.05f;
  }
}
BENCHMARK(StepWithTriggers)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
