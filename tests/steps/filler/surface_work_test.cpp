// The filler's surface work on a one-step level whose look has a mud patch on the left half of a
// 4 x 2 area: the grid keeps only the points on the mud, a stroke wipes the mud under the tool
// (and nowhere else), and the masks go once the finish animation has played.
#include <gtest/gtest.h>

#include "engine/skeletal/skeletal_system.hpp"
#include "engine/skeletal/skeleton_json.hpp"
#include "filler_stage.hpp"

namespace ls::game::testing {
namespace {

struct MudStage : FillerStage {
  SkeletonAnimation* look = nullptr;
  void BuildMud() {
    Build({4.0f, 2.0f});
    SkeletalSystem& skel = SkeletalSystem::Install(engine, "assets");
    std::string error;
    auto data = ParseSkeletonData(nlohmann::json::parse(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"},
                {"name": "mud", "bone": "root", "attachment": "mud"}],
      "skins": {"default": {
        "body": {"body": {"type": "rect", "width": 4, "height": 2, "color": "#2040c0"}},
        "mud": {"mud": {"type": "rect", "x": -1, "width": 2, "height": 2, "color": "#704020"}}}},
      "animations": {"clean": {"slots": {"mud": {"alpha": [{"time": 0, "alpha": 1}, {"time": 0.5, "alpha": 0}]}}}}
    })"),
                                  "mud.json", error);
    ASSERT_NE(data, nullptr) << error;
    skel.AddData("mud", data);
    look = &engine.CreateObject("Look").AddComponent<SkeletonAnimation>();
    look->skeletonDataAsset = "mud";
    level->currentPhase = Handle<SkeletonAnimation>(look);
    level->filler.finishAnim = "clean";
    level->filler.matrixCol = 8;
    level->filler.matrixRow = 4;
    level->filler.fillRadius = 0.3f;
  }
};

TEST(FillerSurface, TheGridKeepsThePointsOnTheLookAndAStrokeWipesItUnderTheTool) {
  MudStage s;
  ASSERT_NO_FATAL_FAILURE(s.BuildMud());
  s.Begin();
  ASSERT_TRUE(s.WaitReady());
  Filler& f = s.level->filler;
  // 9 x 5 lattice points over the area; x <= 0 is the mud (x = 0.5 is 0.5 off it, more than 0.15).
  EXPECT_EQ(f.cleanedTotal, 5 * 5);
  for (const auto& row : f.matrix)
    for (const Vec2& p : row) EXPECT_LE(p.x, 0.15f) << p.x << "," << p.y;
  ASSERT_NE(f.surface.clearMask(), nullptr);
  EXPECT_EQ(s.look->SurfaceMaskOf("body"), nullptr) << "the body does not change";

  const SurfaceMask& mask = *f.surface.clearMask();
  const Vec2 a{-1.6f, 0.0f}, b{-0.4f, 0.0f};
  s.CheckAt(a);
  s.CheckAt(b);
  EXPECT_EQ(mask.Shown(s.look->WorldToSkeleton({-1.0f, 0.0f})), 0.0f) << "between the two points";
  EXPECT_EQ(mask.Shown(s.look->WorldToSkeleton({-1.0f, 0.6f})), 1.0f) << "0.6 above a path 0.3 wide";
  EXPECT_EQ(mask.Shown(s.look->WorldToSkeleton({-1.9f, -0.9f})), 1.0f);
  // A lift breaks the path: the next check draws no line back to where the tool was.
  f.surface.Lift();
  s.CheckAt({-1.6f, 0.8f});
  EXPECT_EQ(mask.Shown(s.look->WorldToSkeleton({-1.0f, 0.45f})), 1.0f);

  // Rub the rest: the step completes, the finish plays and the masks go with its end.
  for (float y = -0.8f; y <= 0.81f; y += 0.2f)
    for (float x = -1.9f; x <= 0.01f && f.executing; x += 0.2f) s.CheckAt({x, y});
  EXPECT_FALSE(f.executing);
  EXPECT_NE(s.look->SurfaceMaskOf("mud"), nullptr) << "kept while the finish plays";
  s.Run(1.0);
  EXPECT_EQ(s.look->SurfaceMaskOf("mud"), nullptr);
}

}  // namespace
}  // namespace ls::game::testing
