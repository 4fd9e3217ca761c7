// Cost of one coverage check (Wash::CleanCheck) of the tool steps, on the Level 1 grid (the car
// outline and 12 x 24 intervals from assets/levels/Level1.json) and on a 100 x 100 grid over the
// same car. The setup is the level's own: a PolygonCollider2D car under a Physics2D system, the
// grid from BaseLevel::GeneratingMatrix, and Level1's hose step prepared with SetStepData (water
// level 2, diameter 0.8). Each iteration moves the nozzle to the next of 64 spots on the car and
// runs one check. Cases:
//  - fresh:   no point covered yet (the flags are cleared before each check, inside the timing:
//             a few words of bits), so every grid point is measured against the nozzle; the worst
//             case, and what the first strokes of a step cost;
//  - covered: every point already covered, so the check only reads the flags;
//  - off_car: the nozzle is beside the car, so the physics query misses and nothing else runs.
// The run ends with a table of ns per check and ns per grid point (points of the matrix, i.e. the
// lattice points inside the car) for every case.
// Run: bench_wash [--benchmark_filter=...]; LIFTSHINE_ASSETS overrides the assets folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics2d.hpp"
#include "game/Gameplay/Levels/Level1.hpp"

namespace {

using namespace ls;

struct CarTemplate {
  std::vector<Vec2> outline;
  Vec2 position{};
  int rows = 0;
  int cols = 0;
};

const nlohmann::json* FindChild(const nlohmann::json& obj, const std::string& name) {
  if (!obj.contains("children")) return nullptr;
  for (const auto& c : obj["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

// The car and grid size as Level 1 authors them, read from the level file so the figures follow it.
CarTemplate LoadLevel1() {
  const char* env = std::getenv("LIFTSHINE_ASSETS");
  const std::string path = std::string(env != nullptr ? env : LIFTSHINE_ASSETS_DIR) + "/levels/Level1.json";
  std::ifstream in(path);
  if (!in) throw std::runtime_error("bench_wash: cannot open '" + path + "'");
  const nlohmann::json doc = nlohmann::json::parse(in);
  CarTemplate t;
  for (const auto& obj : doc.at("objects")) {
    if (obj.value("name", "") != "Level1") continue;
    for (const auto& comp : obj.at("components"))
      if (comp.value("type", "") == "Level1") {
        t.rows = comp.at("matrixRow").get<int>();
        t.cols = comp.at("matrixCol").get<int>();
      }
    if (const nlohmann::json* car = FindChild(obj, "Car")) {
      if (car->contains("position"))
        t.position = {(*car)["position"][0].get<float>(), (*car)["position"][1].get<float>()};
      for (const auto& comp : car->at("components"))
        if (comp.value("type", "") == "PolygonCollider2D")
          for (const auto& p : comp.at("points")) t.outline.push_back({p[0].get<float>(), p[1].get<float>()});
    }
  }
  if (t.outline.size() < 3 || t.rows <= 0 || t.cols <= 0)
    throw std::runtime_error("bench_wash: '" + path + "' has no Level1 car outline or grid size");
  return t;
}

const CarTemplate& Level1Template() {
  static const CarTemplate t = LoadLevel1();
  return t;
}

// A level as the game builds it, reduced to what the check touches.
struct WashScene {
  Engine engine;
  Physics2D& physics = Physics2D::Install(engine);
  game::Level1* level = nullptr;
  Transform* nozzle = nullptr;
  std::vector<Vec2> onCar;   // nozzle spots over the car (grid points, nudged off the lattice)
  std::vector<Vec2> offCar;  // nozzle spots beside the car
  size_t points = 0;

  WashScene(int rows, int cols) {
    const CarTemplate& t = Level1Template();
    GameObject& root = engine.CreateObject("Level1");
    level = &root.AddComponent<game::Level1>();
    GameObject& car = engine.CreateObject("Car");
    car.transform().SetParent(&root.transform());
    car.transform().set_position({t.position.x, t.position.y, 0});
    auto& poly = car.AddComponent<PolygonCollider2D>();
    poly.points = t.outline;
    level->car = Handle<Collider2D>(&poly);
    level->matrixRow = rows;
    level->matrixCol = cols;
    level->GeneratingMatrix();

    GameObject& hose = engine.CreateObject("Hose");
    nozzle = &hose.transform();
    game::Wash& wash = level->wash;
    wash.pipe = Handle<Transform>(nozzle);
    // Above 1 the step never completes, so every iteration is a plain check (completion would
    // hand over to the controllers, which this scene does not have).
    wash.cleanThreshold = 2.0f;
    wash.SetStepData(*level, 2, nullptr);

    std::vector<Vec2> all;
    for (const auto& row : level->matrix) {
      points += row.size();
      all.insert(all.end(), row.begin(), row.end());
    }
    if (all.empty()) throw std::runtime_error("bench_wash: the grid over the car is empty");
    for (size_t k = 0; k < 64; ++k) onCar.push_back(all[(k * all.size()) / 64] + Vec2{0.013f, 0.011f});
    const geo::Bounds b = poly.bounds();
    for (int k = 0; k < 64; ++k)
      offCar.push_back(
          {b.max.x + 2.0f + 0.01f * static_cast<float>(k), b.min.y + 0.02f * static_cast<float>(k)});
  }

  void SetCovered(bool covered) {
    game::Wash& wash = level->wash;
    for (auto& row : wash.cleaned) row.assign(row.size(), covered);
    wash.cleanedCount = covered ? wash.cleanedTotal : 0;
  }
};

enum Mode { kFresh = 0, kCovered = 1, kOffCar = 2 };

struct Row {
  std::string label;
  size_t points = 0;
  double nsPerCheck = 0.0;
};
std::map<int, Row>& Results() {
  static std::map<int, Row> rows;
  return rows;
}

void CleanCheck(benchmark::State& state) {
  const bool level1 = state.range(0) == 0;
  const CarTemplate& t = Level1Template();
  WashScene scene(level1 ? t.rows : 100, level1 ? t.cols : 100);
  const auto mode = static_cast<Mode>(state.range(1));
  const std::vector<Vec2>& spots = mode == kOffCar ? scene.offCar : scene.onCar;
  game::Wash& wash = scene.level->wash;
  scene.SetCovered(mode == kCovered);
  size_t k = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (mode == kFresh) scene.SetCovered(false);
    const Vec2 p = spots[k++ & 63];
    scene.nozzle->set_position({p.x, p.y, 0});
    wash.CleanCheck();
    benchmark::DoNotOptimize(wash.cleanedCount);
  }
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  const double perCheck = ns / static_cast<double>(state.iterations());
  state.counters["points"] = static_cast<double>(scene.points);
  const char* grid = level1 ? "level1" : "100x100";
  const char* what = mode == kFresh ? "fresh" : (mode == kCovered ? "covered" : "off_car");
  const std::string label = std::string(grid) + " " + what;
  state.SetLabel(label);
  // The last (longest) run of each case is the one kept for the summary.
  Results()[static_cast<int>(state.range(0) * 10 + state.range(1))] = {label, scene.points, perCheck};
}
BENCHMARK(CleanCheck)->ArgNames({"grid", "mode"})->ArgsProduct({{0, 1}, {kFresh, kCovered, kOffCar}});

// Clearing the flags alone, the part of the `fresh` case that is not the check.
void ClearFlags(benchmark::State& state) {
  const bool level1 = state.range(0) == 0;
  const CarTemplate& t = Level1Template();
  WashScene scene(level1 ? t.rows : 100, level1 ? t.cols : 100);
  for (auto _ : state) {
    scene.SetCovered(false);
    benchmark::DoNotOptimize(scene.level->wash.cleaned.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(level1 ? "level1" : "100x100");
}
BENCHMARK(ClearFlags)->ArgName("grid")->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (Results().empty()) return 0;
  std::printf("\n%-18s %8s %14s %14s\n", "case", "points", "ns per check", "ns per point");
  for (const auto& [key, r] : Results())
    std::printf("%-18s %8zu %14.1f %14.2f\n", r.label.c_str(), r.points, r.nsPerCheck,
                r.nsPerCheck / static_cast<double>(r.points));
  return 0;
}
