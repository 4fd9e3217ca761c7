// A tool's strokes show on the surface: slots bound to a SurfaceMask lose (Clear) or gain (Reveal)
// their look under the strokes, in the real frame on the offscreen backend, and nowhere else.
#include "engine/skeletal/surface_mask.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/skeletal/skeletal_system.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/skeletal/skeleton_json.hpp"

namespace ls {
namespace {
namespace surface_mask_test {

constexpr float kPxPerUnit = 50.0f;

struct Stage {
  Stage() {
    engine.log().set_stderrEnabled(false);
    std::string why;
    auto backend = OffscreenBackend::Create(500, 300, &why);
    EXPECT_TRUE(backend) << why;
    offscreen = backend.get();
    render = &engine.AddSystem(std::make_unique<RenderSystem>(engine, std::move(backend)),
                               {Phase::Render, Phase::Present});
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().set_position({0, 0, -10});
    Camera& c = cam.AddComponent<Camera>();
    c.orthographicSize = 300.0f / (2.0f * kPxPerUnit);
    c.backgroundColor = {1, 1, 1, 1};
    SkeletalSystem& skel = SkeletalSystem::Install(engine, "assets");
    // A blue panel 8 x 4 with a brown mud rect and a hidden grey putty rect over it, both 6 x 2.
    std::string error;
    auto data = ParseSkeletonData(nlohmann::json::parse(R"({
      "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0.5}],
      "slots": [{"name": "panel", "bone": "root", "attachment": "panel"},
                {"name": "putty", "bone": "body", "attachment": "putty", "color": "#ffffff00"},
                {"name": "mud", "bone": "body", "attachment": "mud"}],
      "skins": {"default": {
        "panel": {"panel": {"type": "rect", "width": 8, "height": 4, "color": "#2040c0"}},
        "putty": {"putty": {"type": "rect", "width": 6, "height": 2, "color": "#a0a0a0"}},
        "mud": {"mud": {"type": "rect", "width": 6, "height": 2, "color": "#704020"}}}}
    })"),
                                  "panel.json", error);
    EXPECT_NE(data, nullptr) << error;
    skel.AddData("panel", data);
    GameObject& o = engine.CreateObject("panel");
    o.transform().set_position({-0.5f, 0, 0});
    anim = &o.AddComponent<SkeletonAnimation>();
    anim->skeletonDataAsset = "panel";
  }
  SDL_Color At(Vec2 world) const {
    const Vec2 p = render->view().worldToTarget.Apply(world);
    return offscreen->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  Engine engine;
  OffscreenBackend* offscreen = nullptr;
  RenderSystem* render = nullptr;
  SkeletonAnimation* anim = nullptr;
};

int Diff(SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
const SDL_Color kBlue{0x20, 0x40, 0xc0, 255}, kMud{0x70, 0x40, 0x20, 255}, kPutty{0xa0, 0xa0, 0xa0, 255};

// The mask lies in skeleton space: the object sits at x -0.5 and the mud's bone at +0.5, so the
// mud spans world x -3..3; a stroke is given in world units and mapped like a step does.
void StrokeWorld(SkeletonAnimation& a, SurfaceMask& m, Vec2 from, Vec2 to, float radius) {
  m.Stroke(a.WorldToSkeleton(from), a.WorldToSkeleton(to), radius * a.SkeletonUnitsPerWorldUnit());
}

TEST(SurfaceMask, AStrokeClearsTheLookUnderItAndNothingElse) {
  Stage s;
  s.engine.Frame();
  const Vec2 onPath{0.0f, 0.0f}, pathEnd{1.9f, 0.0f}, beside{0.0f, 0.8f}, farEnd{-2.5f, -0.6f};
  ASSERT_LT(Diff(s.At(onPath), kMud), 10);
  const SDL_Color besideBefore = s.At(beside), farBefore = s.At(farEnd);

  auto mask = std::make_shared<SurfaceMask>(Vec2{-3, -1}, Vec2{3, 1}, kPxPerUnit, SurfaceMask::Mode::Clear);
  ASSERT_TRUE(s.anim->BindSurfaceMask("mud", mask));
  EXPECT_FALSE(s.anim->BindSurfaceMask("no_such_slot", mask));
  s.engine.Frame();
  EXPECT_LT(Diff(s.At(onPath), kMud), 10) << "a fresh Clear mask shows the whole look";

  StrokeWorld(*s.anim, *mask, {-1.0f, 0.0f}, {2.0f, 0.0f}, 0.4f);
  s.engine.Frame();
  EXPECT_LT(Diff(s.At(onPath), kBlue), 10) << "under the stroke the panel shows";
  EXPECT_LT(Diff(s.At(pathEnd), kBlue), 10) << "the stroke's round end";
  EXPECT_LT(Diff(s.At({-1.45f, 0.0f}), kMud), 10) << "past the round start";
  EXPECT_EQ(Diff(s.At(beside), besideBefore), 0) << "0.8 above a stroke of radius 0.4";
  EXPECT_EQ(Diff(s.At(farEnd), farBefore), 0);

  // The slot's own alpha still fades what is left, as a finish animation does.
  s.anim->Skeleton().FindSlot("mud")->color.a = 0.0f;
  s.engine.Frame();
  EXPECT_LT(Diff(s.At(farEnd), kBlue), 10);

  s.anim->ClearSurfaceMasks();
  s.anim->Skeleton().FindSlot("mud")->color.a = 1.0f;
  s.engine.Frame();
  EXPECT_LT(Diff(s.At(onPath), kMud), 10) << "unbound, the slot draws whole again";
}

TEST(SurfaceMask, ARevealStrokeLaysTheLookOnAndTheFadeInDoesNotPop) {
  Stage s;
  s.anim->Skeleton().FindSlot("mud")->attachment = nullptr;
  auto mask = std::make_shared<SurfaceMask>(Vec2{-3, -1}, Vec2{3, 1}, kPxPerUnit, SurfaceMask::Mode::Reveal);
  ASSERT_TRUE(s.anim->BindSurfaceMask("putty", mask, 1.0f));
  s.engine.Frame();
  const Vec2 onPath{0.5f, 0.0f}, away{-2.5f, 0.5f};
  EXPECT_LT(Diff(s.At(onPath), kBlue), 10) << "nothing laid on yet";
  StrokeWorld(*s.anim, *mask, {0.0f, 0.0f}, {1.0f, 0.0f}, 0.3f);
  s.engine.Frame();
  EXPECT_LT(Diff(s.At(onPath), kPutty), 10);
  EXPECT_LT(Diff(s.At(away), kBlue), 10);
  // Half-way through the slot's own fade-in: full under the stroke, half elsewhere.
  s.anim->Skeleton().FindSlot("putty")->color.a = 0.5f;
  s.engine.Frame();
  EXPECT_LT(Diff(s.At(onPath), kPutty), 10);
  const SDL_Color half = s.At(away);
  EXPECT_GT(Diff(half, kBlue), 60);
  EXPECT_GT(Diff(half, kPutty), 60);
}

TEST(SurfaceMask, StrokesMarkTheTexelsTheyReach) {
  struct Case {
    SurfaceMask::Mode mode;
    Vec2 a, b;
    float radius;
    Vec2 inside, outside;
  };
  const Case cases[] = {
      {SurfaceMask::Mode::Clear, {0, 0}, {0, 0}, 0.5f, {0.3f, 0.3f}, {0.6f, 0.0f}},  // a dot
      {SurfaceMask::Mode::Clear, {-1, 0}, {1, 0}, 0.2f, {0.5f, 0.15f}, {0.5f, 0.3f}},
      {SurfaceMask::Mode::Reveal, {0, -1}, {0, 1}, 0.25f, {0.2f, 0.9f}, {0.35f, 0.0f}},
      {SurfaceMask::Mode::Clear, {-5, 0}, {-1.8f, 0}, 0.3f, {-1.9f, 0.0f}, {-1.0f, 0.0f}},  // from outside
  };
  for (const Case& c : cases) {
    SurfaceMask m({-2, -1}, {2, 1}, 40.0f, c.mode);
    const float start = c.mode == SurfaceMask::Mode::Clear ? 1.0f : 0.0f;
    m.Stroke(c.a, c.b, c.radius);
    EXPECT_NEAR(m.Shown(c.inside), 1.0f - start, 1e-6f) << c.inside.x << "," << c.inside.y;
    EXPECT_NEAR(m.Shown(c.outside), start, 1e-6f) << c.outside.x << "," << c.outside.y;
    EXPECT_NEAR(m.Shown({5, 5}), start, 1e-6f) << "outside the rectangle";
  }
  SurfaceMask m({0, 0}, {4, 2}, 25.0f, SurfaceMask::Mode::Clear);
  EXPECT_EQ(m.width(), 100);
  EXPECT_EQ(m.height(), 50);
  m.Stroke({0, 1}, {4, 1}, 0.5f);  // a band 1 high across a rectangle 2 high
  EXPECT_NEAR(m.WorkedShare({0, 0}, {4, 2}), 0.5f, 0.03f);
  m.Stroke({1, 1}, {1, 1}, -1.0f);  // ignored: no radius
  m.Stroke({1, 1}, {std::nanf(""), 1}, 1.0f);
  EXPECT_NEAR(m.WorkedShare({0, 0}, {4, 2}), 0.5f, 0.03f);
  SurfaceMask huge({0, 0}, {1000, 1}, 100.0f, SurfaceMask::Mode::Clear);
  EXPECT_LE(huge.width(), SurfaceMask::kMaxSide);
}

// The renderer draws a slot through the mask only where strokes are under way: it asks the tiles
// whether a slot's rectangle is untouched, finished or part way.
TEST(SurfaceMask, TilesTellUntouchedFinishedAndPartWay) {
  using P = SurfaceMask::Progress;
  for (const SurfaceMask::Mode mode : {SurfaceMask::Mode::Clear, SurfaceMask::Mode::Reveal}) {
    SurfaceMask m({0, 0}, {8, 4}, 20.0f, mode);  // 160 x 80 texels: 5 x 3 tiles
    EXPECT_EQ(m.ProgressIn({1, 1}, {2, 2}), P::Untouched);
    m.Stroke({1, 3}, {1, 3}, 0.3f);  // a dot in the top-left tile
    EXPECT_EQ(m.ProgressIn({0.5f, 2.5f}, {1.5f, 3.5f}), P::Partly);
    EXPECT_EQ(m.ProgressIn({6, 0.2f}, {7.5f, 1}), P::Untouched) << "tiles away from the dot";
    EXPECT_EQ(m.ProgressIn({-3, -3}, {-1, -1}), P::Untouched) << "wholly outside the mask";
    m.Stroke({-1, 2}, {9, 2}, 3.0f);  // everything
    EXPECT_EQ(m.ProgressIn({1, 1}, {2, 2}), P::Finished);
    EXPECT_EQ(m.ProgressIn({0, 0}, {8, 4}), P::Finished);
    EXPECT_EQ(m.ProgressIn({7, 1}, {9, 2}), P::Partly)
        << "reaching past the mask, where the look is as it started";
  }
}

TEST(SurfaceMask, AWipedOrWhollyLaidLookDrawsPlainAsTheMaskShowsIt) {
  Stage s;
  auto mud = std::make_shared<SurfaceMask>(Vec2{-3, -1}, Vec2{3, 1}, kPxPerUnit, SurfaceMask::Mode::Clear);
  ASSERT_TRUE(s.anim->BindSurfaceMask("mud", mud));
  StrokeWorld(*s.anim, *mud, {-4.0f, 0.0f}, {4.0f, 0.0f}, 2.0f);
  s.engine.Frame();
  for (const Vec2 p : {Vec2{0, 0}, Vec2{-2.5f, -0.6f}, Vec2{2.5f, 0.6f}})
    EXPECT_LT(Diff(s.At(p), kBlue), 10) << "the wiped mud is not drawn at " << p.x << "," << p.y;
}

}  // namespace surface_mask_test
}  // namespace
}  // namespace ls
