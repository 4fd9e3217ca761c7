/*
 * Drives skeleton components through a real engine and checks what their animation states, event
 * handlers and draw calls produce. The fixture installs the skeletal system with one in-memory
 * asset, so a test makes an object, plays an animation by name and steps time with engine.Frame().
 * Advancing a state and applying it are separate steps: handlers fire from Apply, which lets them
 * rebuild or destroy the component that is being applied. Drawing tests use a recording target
 * instead of a renderer and compare vertices with hand-computed values. Error messages are
 * collected so that tests can check them too.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/skeletal/skeletal_system.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "test_data.hpp"

namespace ls {
namespace {

// Stands in for a renderer. vertices holds just the latest batch, while all and triangles grow
// over the target's whole life, so a test that draws again must clear them or avoid them.
struct CountingTarget : DrawTarget {
  std::vector<Vertex> vertices;
  int triangles = 0;
  void DrawGeometry(const Texture*, const Vertex* v, int n, const int*, int indexCount) override {
    // Copies the batch, so that tests can read it after the draw call has returned.
    vertices.assign(v, v + n);
    all.push_back(vertices);
    triangles += indexCount / 3;
  }
  void SetClipRect(const int*) override {}
  int width() const override { return 100; }
  int height() const override { return 100; }
  std::vector<std::vector<Vertex>> all;  // one entry per DrawGeometry call
};

// Each test gets a fresh engine with the "car" skeleton data already added, so nothing carries
// over between tests.
class SkeletonComponent : public ::testing::Test {
 protected:
  SkeletonComponent() {
    engine.log().set_stderrEnabled(false);
    engine.log().AddSink([this](LogLevel lv, std::string_view m) {
      if (lv == LogLevel::Error) errors.emplace_back(m);
    });
    // The asset root does not exist on purpose: "car" is served from memory, and an asset that has
    // to be read from disk fails.
    SkeletalSystem::Install(engine, "/nonexistent-assets").AddData("car", test::TestData());
  }
  // The asset name is set after AddComponent, and most tests go straight to AnimationState() or
  // Skeleton(). They rely on the skeleton being built from the current fields at that first use.
  SkeletonAnimation& Make(const char* name = "car", const char* asset = "car") {
    GameObject& o = engine.CreateObject(name);
    auto& c = o.AddComponent<SkeletonAnimation>();
    c.skeletonDataAsset = asset;
    return c;
  }
  Engine engine;
  std::vector<std::string> errors;
};

TEST_F(SkeletonComponent, ManualAdvanceWhileFrozenCompletesAtTheNextApply) {
  SkeletonAnimation& c = Make();
  c.timeScale = 0.0f;
  TrackEntry* e = c.AnimationState().SetAnimation(0, "one", false);
  int completes = 0;
  e->Complete += [&](TrackEntry&) { ++completes; };
  for (int i = 0; i < 3; ++i) engine.Frame();
  EXPECT_EQ(e->TrackTime, 0.0f) << "the component's own step multiplies by timeScale 0";
  // Moves the track to 0.6 s without posing anything. The next Frame() applies it, and the body
  // bone goes from x 1 to 1 + 4 * 0.6 = 3.4.
  c.AnimationState().Update(0.6f);
  engine.Frame();
  EXPECT_EQ(completes, 0);
  EXPECT_NEAR(c.Skeleton().FindBone("body")->x, 1 + 4 * 0.6f, 1e-5f) << "Apply runs at timeScale 0";
  // The track is now at 1.2 s, past the end of "one", so the bone stops at x 5 and Complete is due
  // at the next Apply.
  c.AnimationState().Update(0.6f);
  EXPECT_EQ(completes, 0) << "not in Update";
  engine.Frame();
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(c.Skeleton().FindBone("body")->x, 5.0f);
  // One more frame at the same track time shows that Complete is not fired twice for a single
  // pass.
  engine.Frame();
  EXPECT_EQ(completes, 1);
  // The manual step is scaled by the state and the entry, never by the component.
  c.AnimationState().TimeScale = 0.5f;
  e->TimeScale = 2.0f;
  c.AnimationState().Update(1.0f);
  // 1.2 s so far plus 1.0 * 0.5 * 2.0 gives 2.2. The component's timeScale of 0 would have kept it
  // at 1.2.
  EXPECT_FLOAT_EQ(e->TrackTime, 2.2f);
}

TEST_F(SkeletonComponent, InactiveObjectIsFrozenAndFiresNothing) {
  SkeletonAnimation& c = Make();
  TrackEntry* e = c.AnimationState().SetAnimation(0, "half", true);
  int completes = 0;
  e->Complete += [&](TrackEntry&) { ++completes; };
  engine.Frame();
  const float t = e->TrackTime;
  c.gameObject().SetActive(false);
  for (int i = 0; i < 60; ++i) engine.Frame();
  EXPECT_EQ(e->TrackTime, t);
  EXPECT_EQ(completes, 0);
  // The entry must survive the pause: it goes on from its old time, and 60 frames are enough for
  // at least one loop.
  c.gameObject().SetActive(true);
  for (int i = 0; i < 60; ++i) engine.Frame();
  EXPECT_GT(e->TrackTime, t);
  EXPECT_GE(completes, 1);
}

// A forced Initialize replaces both skeleton and state. Tint and bones return to their setup
// values, and the old entries vanish without End or Dispose reaching any listener.
TEST_F(SkeletonComponent, ReinitialiseResetsColourAndDropsOldEntriesWithoutEnd) {
  SkeletonAnimation& c = Make();
  c.AnimationName = "half";
  c.loop = true;
  c.Initialize(true);
  EXPECT_EQ(c.AnimationState().GetCurrent(0)->animationName(), "half");
  TrackEntry* e = c.AnimationState().SetAnimation(1, "one", false);
  int ended = 0;
  e->End += [&](TrackEntry&) { ++ended; };
  e->Dispose += [&](TrackEntry&) { ++ended; };
  c.AnimationState().End += [&](TrackEntry&) { ++ended; };
  // A checked reference is needed because the raw pointer e dangles once the state is replaced;
  // only ref may be tested after that.
  const TrackEntryRef ref = c.AnimationState().Ref(e);
  engine.Frame();
  c.Skeleton().A = 0.25f;
  c.Skeleton().FindBone("body")->x = 42.0f;
  c.Initialize(true);
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(ref) << "entries of the old state are gone";
  EXPECT_FLOAT_EQ(c.Skeleton().A, 1.0f);
  EXPECT_FLOAT_EQ(c.Skeleton().FindBone("body")->x, 1.0f);
  // Track 1 was set by hand, so it is lost. Track 0 comes back because it is rebuilt from
  // AnimationName and loop.
  EXPECT_EQ(c.AnimationState().GetCurrent(1), nullptr);
  ASSERT_NE(c.AnimationState().GetCurrent(0), nullptr);
  EXPECT_EQ(c.AnimationState().GetCurrent(0)->animationName(), "half");
  EXPECT_TRUE(c.AnimationState().GetCurrent(0)->Loop);
  c.initialSkinName = "rusty";
  c.Initialize(true);
  EXPECT_EQ(c.Skeleton().skin()->name, "rusty");
  c.Initialize(false);  // already initialised: nothing changes
  EXPECT_EQ(c.AnimationState().GetCurrent(0)->animationName(), "half");
}

TEST_F(SkeletonComponent, DataSwapFromACompleteHandler) {
  auto van = std::make_shared<SkeletonData>();
  van->name = "van";
  // The bone name differs from the car's "body", so FindBone tells which data the component is
  // using.
  van->bones.push_back(BoneData{"chassis"});
  Animation drive;
  drive.name = "drive";
  van->animations.push_back(drive);
  engine.GetSystem<SkeletalSystem>()->AddData("van", van);

  SkeletonAnimation& c = Make();
  // "zero" completes within the first frame, so one Frame() is enough to reach the handler.
  TrackEntry* e = c.AnimationState().SetAnimation(0, "zero", false);
  // The swap happens inside Apply of the old state; the component keeps that state alive.
  e->Complete += [&](TrackEntry&) {
    c.skeletonDataAsset = "van";
    c.AnimationName = "drive";
    c.Initialize(true);
  };
  engine.Frame();
  EXPECT_EQ(c.Skeleton().data().name, "van");
  EXPECT_NE(c.Skeleton().FindBone("chassis"), nullptr);
  EXPECT_EQ(c.Skeleton().FindBone("body"), nullptr);
  EXPECT_EQ(c.AnimationState().GetCurrent(0)->animationName(), "drive");
  engine.Frame();
  EXPECT_TRUE(errors.empty());
}

TEST_F(SkeletonComponent, HandlerMayDestroyTheComponentAtOnce) {
  SkeletonAnimation& c = Make();
  SkeletonAnimation& after = Make("after");
  after.AnimationState().SetAnimation(0, "one", true);
  // After the first frame c refers to a destroyed component, so the test looks at the object
  // through this handle alone.
  Handle<GameObject> obj(c.gameObject());
  int completes = 0;
  TrackEntry* e = c.AnimationState().SetAnimation(0, "zero", false);
  e->Complete += [&](TrackEntry&) {
    ++completes;
    engine.Destroy(*obj);
    // Flushing makes the destruction happen inside the handler, while Apply is still going through
    // the listeners. The second listener must run all the same, which makes completes 2.
    engine.FlushDestroys();  // as a scene loaded on the spot would
  };
  e->Complete += [&](TrackEntry&) { ++completes; };
  engine.Frame();
  engine.Frame();
  EXPECT_FALSE(obj);
  EXPECT_EQ(completes, 2) << "the entry's state outlives its component until Apply returns";
  EXPECT_GT(after.AnimationState().GetCurrent(0)->TrackTime, 0.0f) << "the other skeletons still run";
}

TEST_F(SkeletonComponent, ListenerOfADestroyedOwnerDoesNotRun) {
  SkeletonAnimation& c = Make();
  GameObject& level = engine.CreateObject("level");
  int ran = 0;
  c.AnimationState()
      .SetAnimation(0, "half", false)
      ->Complete.Add([&](TrackEntry&) { ++ran; }, Handle<Object>(&level));
  engine.Destroy(level);
  for (int i = 0; i < 60; ++i) engine.Frame();
  EXPECT_EQ(ran, 0);
}

TEST_F(SkeletonComponent, MissingAssetLogsAndLeavesAnEmptySkeleton) {
  SkeletonAnimation& c = Make("van", "skeletons/nope.json");
  c.Initialize(false);
  EXPECT_FALSE(c.valid());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Skeleton: cannot open '/nonexistent-assets/skeletons/nope.json'");
  // An unknown name gives an empty entry rather than null, so callers can go on using the result.
  EXPECT_TRUE(c.AnimationState().SetAnimation(0, "drive", true)->IsEmpty());
  EXPECT_EQ(errors.back(), "Skeleton: unknown animation 'drive' in 'skeletons/nope.json'");
  engine.Frame();
  CountingTarget t;
  RenderContext ctx{t, Affine2{}};
  c.Draw(ctx);
  EXPECT_EQ(t.triangles, 0);
}

// Centre of one drawn batch's vertices.
Vec2 Centre(const std::vector<Vertex>& v) {
  // The mean needs at least one vertex, since it divides by the count; the callers check the sizes
  // first.
  Vec2 s;
  for (const Vertex& x : v) s += x.pos;
  return s / static_cast<float>(v.size());
}

TEST_F(SkeletonComponent, DrawsSlotsAtBoneTimesObjectWithMultipliedAlpha) {
  SkeletonAnimation& c = Make();
  c.transform().set_localPosition({10, 0, 0});
  c.Skeleton().A = 0.5f;
  CountingTarget t;
  RenderContext ctx{t, Affine2{}, 0.8f};
  c.Draw(ctx);
  // Both flat shapes go in one call, in draw order: the paint rect (4 points), the mud polygon (5).
  ASSERT_EQ(t.all.size(), 1u);
  ASSERT_EQ(t.vertices.size(), 9u);
  EXPECT_EQ(t.triangles, 2 + 3);
  const std::vector<Vertex> paint(t.vertices.begin(), t.vertices.begin() + 4);
  // The paint rect is centred on the body bone: object (10,0) + bone (1,2).
  EXPECT_NEAR(Centre(paint).x, 11.0f, 1e-4f);
  EXPECT_NEAR(Centre(paint).y, 2.0f, 1e-4f);
  // Skeleton alpha 0.5 times context alpha 0.8 gives 0.4. Blue stays at 1, so colours are not
  // premultiplied by alpha.
  EXPECT_NEAR(t.vertices[0].color.a, 0.5f * 1.0f * 1.0f * 0.8f, 1e-5f);
  EXPECT_NEAR(t.vertices[0].color.b, 1.0f, 1e-5f);
  EXPECT_NEAR(t.vertices[4].color.a, 0.5f * (128.0f / 255.0f) * 0.8f, 1e-5f);
  // A slot whose alpha is 0 is not drawn at all.
  c.Skeleton().FindSlot("mud")->color.a = 0.0f;
  c.Draw(ctx);
  EXPECT_EQ(t.vertices.size(), 4u);

  // The UI variant: meshScale canvas units per skeleton unit, then the context's matrix.
  GameObject& ui = engine.CreateObject("ui");
  auto& g = ui.AddComponent<SkeletonGraphic>();
  g.skeletonDataAsset = "car";
  ui.transform().set_localPosition({10, 0, 0});
  CountingTarget t2;
  RenderContext uiCtx{t2, Affine2::TRS({0, 0}, 0, {0.5f, 0.5f})};
  g.Draw(uiCtx);
  ASSERT_GE(t2.vertices.size(), 4u);
  const std::vector<Vertex> uiPaint(t2.vertices.begin(), t2.vertices.begin() + 4);
  // The local x of 100 * 1 is shifted by the object's 10, then halved by the context: 55. The y is
  // 100 * 2 halved: 100.
  EXPECT_NEAR(Centre(uiPaint).x, 0.5f * (10 + 100 * 1), 1e-3f);
  EXPECT_NEAR(Centre(uiPaint).y, 0.5f * (100 * 2), 1e-3f);

  // For a canvas that draws it itself: the same pose as one mesh in local units.
  std::vector<Vertex> verts;
  std::vector<int> idx;
  g.BuildLocalMesh(verts, idx);
  ASSERT_GE(verts.size(), 4u);
  EXPECT_EQ(idx.size(), 3u * (2 + 3));
  // Neither the object's offset of 10 nor the context's scale is in the local mesh, just meshScale
  // times the bone's (1, 2).
  EXPECT_NEAR(Centre({verts.begin(), verts.begin() + 4}).x, 100.0f, 1e-3f);
  EXPECT_NEAR(Centre({verts.begin(), verts.begin() + 4}).y, 200.0f, 1e-3f);
  g.drawnByCanvas = true;
  t2.all.clear();
  g.Draw(uiCtx);
  EXPECT_TRUE(t2.all.empty());
}

// Only its address matters: the test checks that the resolver's pointer reaches the draw call.
struct FakeTexture : Texture {};

TEST_F(SkeletonComponent, SpritesDrawTexturedThroughTheResolver) {
  std::string error;
  auto data = ParseSkeletonData(nlohmann::json::parse(R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "decal", "bone": "root", "attachment": "star"}],
    "skins": {"default": {"decal": {"star": {"type": "sprite", "path": "sprites/star.png", "width": 2, "height": 1,
                                              "pivot": [0, 0], "x": 1}}}}
  })"),
                                "decal.json", error);
  ASSERT_NE(data, nullptr) << error;
  SkeletalSystem& sys = *engine.GetSystem<SkeletalSystem>();
  sys.AddData("decal", data);
  SkeletonAnimation& c = Make("decal", "decal");
  // Notes the texture, then forwards to the base so that vertices and triangles are still
  // recorded.
  struct Target : CountingTarget {
    const Texture* tex = nullptr;
    void DrawGeometry(const Texture* t, const Vertex* v, int n, const int* i, int ni) override {
      tex = t;
      CountingTarget::DrawGeometry(t, v, n, i, ni);
    }
  } t;
  RenderContext ctx{t, Affine2{}};
  c.Draw(ctx);
  EXPECT_EQ(t.triangles, 0) << "no resolver yet: the sprite is skipped";

  std::vector<std::string> warnings;
  engine.log().AddSink([&](LogLevel lv, std::string_view m) {
    if (lv == LogLevel::Warning) warnings.emplace_back(m);
  });
  sys.textureResolver = [](const std::string&) -> const Texture* { return nullptr; };
  c.Draw(ctx);
  c.Draw(ctx);
  // Two draws give one warning, so a missing sprite does not flood the log on each frame. The next
  // resolver still finds the texture, so the failure is not final.
  EXPECT_EQ(warnings, (std::vector<std::string>{"Skeleton: no texture for sprite 'sprites/star.png'"}));

  FakeTexture star;
  sys.textureResolver = [&](const std::string& path) -> const Texture* {
    return path == "sprites/star.png" ? &star : nullptr;
  };
  c.Draw(ctx);
  EXPECT_EQ(t.tex, &star);
  ASSERT_EQ(t.vertices.size(), 4u);
  // Pivot (0,0) at x 1: the quad spans (1,0)-(3,1); image rows run downwards, y up.
  EXPECT_FLOAT_EQ(t.vertices[0].pos.x, 1.0f);
  // Vertices 0 and 2 are opposite corners: 0 on the left with v 1 (the image's bottom row), 2 at
  // the top right with v 0.
  EXPECT_FLOAT_EQ(t.vertices[2].pos.x, 3.0f);
  EXPECT_FLOAT_EQ(t.vertices[2].pos.y, 1.0f);
  EXPECT_FLOAT_EQ(t.vertices[0].uv.y, 1.0f);
  EXPECT_FLOAT_EQ(t.vertices[2].uv.y, 0.0f);
}

TEST_F(SkeletonComponent, InstantiatedCopyHasItsOwnSkeletonAndRegisteredFields) {
  RegisterSkeletalTypes(engine.types());
  const TypeInfo* info = engine.types().Find("SkeletonGraphic");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->FindField(engine.types(), "skeletonDataAsset"), nullptr);
  EXPECT_NE(info->FindField(engine.types(), "meshScale"), nullptr);

  SkeletonAnimation& c = Make();
  c.AnimationName = "half";
  c.loop = true;
  c.timeScale = 2.0f;
  GameObject& copy = engine.Instantiate(c.gameObject());
  auto* cc = copy.GetComponent<SkeletonAnimation>();
  ASSERT_NE(cc, nullptr);
  EXPECT_NE(&cc->Skeleton(), &c.Skeleton());
  EXPECT_EQ(cc->timeScale, 2.0f);
  // Nothing called SetAnimation here: the copy starts "half" in its own state from the copied
  // AnimationName.
  EXPECT_EQ(cc->AnimationState().GetCurrent(0)->animationName(), "half");
  engine.Frame();
  engine.Frame();
  EXPECT_GT(cc->AnimationState().GetCurrent(0)->TrackTime, 0.0f);
}

}  // namespace
}  // namespace ls
