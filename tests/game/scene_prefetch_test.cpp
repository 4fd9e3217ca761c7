// Reading a scene ahead (ScenePrefetch, SkeletalSystem::Prefetch): what a scene file names is
// requested exactly as its build will resolve it, so the build finds every sprite cached and every
// skeleton read.
#include "game/scene_prefetch.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_loader.hpp"
#include "engine/assets/asset_root.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/skeletal/skeletal_system.hpp"
#include "engine/skeletal/skeleton_json.hpp"
#include "game/content.hpp"
#include "support/temp_dir.hpp"

namespace ls::game {
namespace {

namespace fs = std::filesystem;

struct TempAssets {
  ls::testing::TempDir dir;
  fs::path root{dir.path()};
  TempAssets() {
    for (const char* d : {"scenes", "sprites", "skeletons"}) fs::create_directories(root / d);
  }
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(root / relative, std::ios::binary) << text;
  }
};

const char* kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\"><rect width=\"40\" height=\"20\" "
    "fill=\"#00ff00\"/></svg>";

struct PrefetchFixture {
  explicit PrefetchFixture(const TempAssets& assets) : engine(std::make_unique<VirtualClock>(), 1) {
    engine.log().set_stderrEnabled(false);
    engine.log().AddSink([this](LogLevel, std::string_view s) { logs.emplace_back(s); });
    std::string why;
    auto backend = OffscreenBackend::Create(108, 192, &why);
    EXPECT_TRUE(backend) << why;
    render = &engine.AddSystem(std::make_unique<RenderSystem>(engine, std::move(backend)), {Phase::Render});
    render->set_realiseBudget(0.0);
    skeletons = &SkeletalSystem::Install(engine, assets.root.string());
    loader = &InstallContent(engine, assets.root.string());
  }
  Engine engine;
  RenderSystem* render = nullptr;
  SkeletalSystem* skeletons = nullptr;
  AssetLoader* loader = nullptr;
  std::vector<std::string> logs;
};

// Each distinct sprite value (a path, or {"asset": ...} with its own density) is requested once and
// is what the loader then resolves for the scene; skeletons are read on the side and LoadData
// hands over the same data a plain read gives; other strings are left alone.
TEST(ScenePrefetch, RequestsWhatTheSceneNamesOnceAsItsBuildWill) {
  TempAssets a;
  a.Write("sprites/a.svg", kSvg);
  a.Write("sprites/b.svg", kSvg);
  fs::copy_file(SourceTreeAssetDir() / "skeletons" / "car.json", a.root / "skeletons" / "car.json");
  a.Write("scenes/Next.json", R"({"objects": [
    {"name": "One", "components": [{"type": "SpriteRenderer", "sprite": "sprites/a.svg"}]},
    {"name": "Two", "components": [{"type": "SpriteRenderer", "sprite": "sprites/a.svg"}],
     "children": [{"name": "Three", "components": [
       {"type": "SpriteRenderer", "sprite": {"asset": "sprites/b.svg", "pixelsPerUnit": 50}},
       {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/car.json"},
       {"type": "Text", "text": "a label that ends in .svg"}]}]}]})");
  PrefetchFixture f(a);
  ScenePrefetch p;
  ASSERT_TRUE(p.Begin(f.engine, "Next"));
  // a.svg, b.svg at 50, the skeleton, and the text (it ends in .svg: requesting it fails quietly).
  EXPECT_EQ(p.remaining(), 4u);
  EXPECT_EQ(f.render->spriteCount(), 0u);
  // The budget is wall time; one item a call at least.
  EXPECT_FALSE(p.Step(0.0));
  EXPECT_EQ(p.remaining(), 3u);
  while (!p.Step(1.0)) {
  }
  EXPECT_EQ(p.remaining(), 0u);
  EXPECT_EQ(f.render->spriteCount(), 2u);
  EXPECT_EQ(f.render->pendingSprites(), 2u);

  // The scene's build resolves the same values: cache hits, nothing new requested.
  SpritePtr first, again, dense;
  std::string error;
  ASSERT_TRUE(f.loader->ResolveAsset(typeid(SpritePtr), "sprites/a.svg", &first, error)) << error;
  ASSERT_TRUE(f.loader->ResolveAsset(typeid(SpritePtr), "sprites/a.svg", &again, error)) << error;
  ASSERT_TRUE(f.loader->ResolveAsset(typeid(SpritePtr), {{"asset", "sprites/b.svg"}, {"pixelsPerUnit", 50}},
                                     &dense, error))
      << error;
  EXPECT_EQ(first, again);
  ASSERT_NE(dense, nullptr);
  EXPECT_EQ(dense->sourcePixelsPerUnit, 50.0f);
  EXPECT_EQ(f.render->spriteCount(), 2u);
  EXPECT_FALSE(first->realised());

  std::string why;
  const auto plain = LoadSkeletonData((a.root / "skeletons" / "car.json").string(), why);
  ASSERT_NE(plain, nullptr) << why;
  const auto read = f.skeletons->LoadData("skeletons/car.json");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->bones.size(), plain->bones.size());
  EXPECT_EQ(read->animations.size(), plain->animations.size());
  EXPECT_EQ(f.skeletons->LoadData("skeletons/car.json"), read);
}

// An unknown scene or an unreadable file is a warning naming it and nothing to do; a skeleton that
// cannot be read ahead fails as a plain load does: null, its error logged once.
TEST(ScenePrefetch, BadScenesAndSkeletonsAreReported) {
  TempAssets a;
  a.Write("scenes/Broken.json", "{\"objects\": [");
  PrefetchFixture f(a);
  ScenePrefetch p;
  EXPECT_FALSE(p.Begin(f.engine, "Nowhere"));
  EXPECT_TRUE(p.Step(1.0));
  EXPECT_FALSE(p.Begin(f.engine, "Broken"));
  const auto named = [&](const std::string& what) {
    return std::count_if(f.logs.begin(), f.logs.end(),
                         [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_EQ(named("Nowhere"), 1);
  EXPECT_EQ(named("Broken.json"), 1);

  f.skeletons->Prefetch("skeletons/missing.json");
  EXPECT_EQ(f.skeletons->LoadData("skeletons/missing.json"), nullptr);
  EXPECT_EQ(f.skeletons->LoadData("skeletons/missing.json"), nullptr);
  EXPECT_EQ(named("missing.json"), 1);
}

}  // namespace
}  // namespace ls::game
