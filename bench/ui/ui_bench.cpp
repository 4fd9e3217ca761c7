// Cost of the UI per frame: drawing a canvas (layout walk, group alpha, meshes, vertex mapping)
// and hit testing a press, in nanoseconds per graphic, for panels of 64 to 1,024 images. The run
// ends with the draw's ratio to building the same meshes in a flat loop (MeshOnly): the walk's
// overhead, to compare side by side rather than across machines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using namespace ls;

struct NullTarget : DrawTarget {
  long long triangles = 0;
  void DrawGeometry(const Texture*, const Vertex*, int, const int*, int n) override { triangles += n / 3; }
  void SetClipRect(const int*) override {}
  int width() const override { return 1080; }
  int height() const override { return 1920; }
};

// A panel of rows of eight buttons, each row under its own CanvasGroup; every fourth image a radial fill.
struct Panel {
  Engine e;
  UiSystem& ui = e.AddSystem(std::make_unique<UiSystem>(e), {Phase::Events});
  Canvas& canvas = CreateCanvas(e, "Canvas");
  std::vector<Image*> images;
  explicit Panel(int n) {
    e.log().set_stderrEnabled(false);
    GameObject* row = nullptr;
    for (int i = 0; i < n; ++i) {
      if (i % 8 == 0) {
        row = &CreateUiObject(e, "row", &canvas.transform());
        row->AddComponent<CanvasGroup>().alpha = 0.9f;
      }
      GameObject& o = CreateUiObject(e, "b", &row->transform());
      auto& rt = static_cast<RectTransform&>(o.transform());
      rt.set_sizeDelta({120, 120});
      rt.set_anchoredPosition(
          {-490.0f + 130.0f * static_cast<float>(i % 8), 900.0f - 15.0f * static_cast<float>(i / 8)});
      Image& img = o.AddComponent<Image>();
      if (i % 4 == 0) {
        img.type = Image::Type::Filled;
        img.fillMethod = Image::FillMethod::Radial360;
        img.fillAmount = 0.7f;
      }
      o.AddComponent<Button>();
      images.push_back(&img);
    }
    ui.LayoutAll();
  }
};

std::map<int, double> drawNs, meshNs;

void BM_CanvasDraw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Panel p(n);
  NullTarget target;
  RenderContext ctx{target, Affine2{1, 0, 0, -1, 540, 960}, 1.0f};
  double ns = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    p.canvas.Draw(ctx);
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  const double perGraphic = ns / (static_cast<double>(state.iterations()) * n);
  drawNs[n] = perGraphic;
  state.counters["ns_per_graphic"] = perGraphic;
  benchmark::DoNotOptimize(target.triangles);
}

void BM_MeshOnly(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Panel p(n);
  UiMesh mesh;
  double ns = 0.0;
  long long verts = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (Image* img : p.images) {
      mesh.Clear();
      img->BuildMesh(mesh);
      verts += static_cast<long long>(mesh.vertices.size());
    }
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  const double perGraphic = ns / (static_cast<double>(state.iterations()) * n);
  meshNs[n] = perGraphic;
  state.counters["ns_per_graphic"] = perGraphic;
  benchmark::DoNotOptimize(verts);
}

// A press that misses every button: the hit test visits every graphic.
void BM_HitTestMiss(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Panel p(n);
  double ns = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(p.ui.Raycast({540, 5}));
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["ns_per_graphic"] = ns / (static_cast<double>(state.iterations()) * n);
}

BENCHMARK(BM_MeshOnly)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(BM_CanvasDraw)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(BM_HitTestMiss)->Arg(64)->Arg(256)->Arg(1024);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\nCanvas draw / flat mesh build (same graphics, same run):\n");
  for (const auto& [n, d] : drawNs)
    if (meshNs.count(n) != 0 && meshNs[n] > 0.0) std::printf("  %5d graphics: %.2fx\n", n, d / meshNs[n]);
  benchmark::Shutdown();
  return 0;
}
