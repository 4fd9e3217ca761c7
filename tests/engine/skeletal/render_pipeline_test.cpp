// The skeleton components in the real frame: the skeletal phase poses them and the render
// system draws them with the main camera, shapes and (through the texture cache) sprites.
// Writes skeletal_scene.png into the working directory.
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

// Runs whole engine frames into a 500 by 300 offscreen target and compares pixels with expected
// colours. Scene wires up the render system, the main camera and the skeletal system. A test then
// adds a SkeletonAnimation, calls Frame() to pose and draw it, and reads the result back through
// At(), which maps world points with the camera's own view. A change to a component shows in the
// pixels after another Frame().
constexpr float kPxPerUnit = 50.0f;

std::string Assets() {
  const char* a = std::getenv("LIFTSHINE_ASSETS");
  return a != nullptr ? a : "assets";
}

struct Scene {
  Scene() {
    engine.log().set_stderrEnabled(false);
    std::string why;
    auto backend = OffscreenBackend::Create(500, 300, &why);
    EXPECT_TRUE(backend) << why;
    // Taken before the move below: the render system owns the backend from then on, and this raw
    // pointer just borrows it for reading pixels.
    offscreen = backend.get();
    render = &engine.AddSystem(std::make_unique<RenderSystem>(engine, std::move(backend)),
                               {Phase::Render, Phase::Present});
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().set_position({0, 0, -10});
    Camera& c = cam.AddComponent<Camera>();
    // Half the view height in world units: 300 / (2 * 50) = 3, so the target shows 10 by 6 units
    // at 50 pixels each.
    c.orthographicSize = 300.0f / (2.0f * kPxPerUnit);
    c.backgroundColor = {0.93f, 0.95f, 0.97f, 1};
    SkeletalSystem& skel = SkeletalSystem::Install(engine, Assets());
    // The one line the app needs for sprite attachments.
    skel.textureResolver = [this, root = Assets()](const std::string& path) {
      // Attachment paths are relative to the assets root. The captured `this` ties the resolver to
      // this Scene, which must stay at one address.
      return render->textures().Load(root + "/" + path).get();
    };
  }
  SDL_Color At(Vec2 world) const {
    const Vec2 p = render->view().worldToTarget.Apply(world);
    return offscreen->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  Engine engine;
  OffscreenBackend* offscreen = nullptr;
  RenderSystem* render = nullptr;
};

int Diff(SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(SkeletalRendering, CarIsPosedAndDrawnInTheFrame) {
  Scene s;
  GameObject& car = s.engine.CreateObject("car");
  car.transform().set_position({0, -2.0f, 0});
  auto& anim = car.AddComponent<SkeletonAnimation>();
  anim.skeletonDataAsset = "skeletons/car.json";
  anim.AnimationName = "idle";
  anim.loop = true;
  s.engine.Frame();
  ASSERT_TRUE(anim.valid());
  // The two colours lie 110 + 13 + 12 = 135 apart by Diff, so with a tolerance of 60 no pixel can
  // pass for both.
  const SDL_Color mud{0x7a, 0x52, 0x30, 255}, body{0xe8, 0x45, 0x3c, 255};
  const Vec2 doorMud{0.2f, -2.0f + 0.75f};
  EXPECT_LT(Diff(s.At(doorMud), mud), 60);

  int completes = 0;
  anim.AnimationState().SetAnimation(0, "clean", false)->Complete.Add([&](TrackEntry&) { ++completes; }, car);
  for (int i = 0; i < 100; ++i) s.engine.Frame();  // 1.67 s of 1/60 s frames
  EXPECT_EQ(completes, 1);
  EXPECT_LT(Diff(s.At(doorMud), body), 60);
  std::string why;
  EXPECT_TRUE(s.render->backend().SavePng("skeletal_scene.png", &why)) << why;

  // Faded as a whole: the skeleton's alpha reaches the pixels.
  anim.Skeleton().A = 0.0f;
  s.engine.Frame();
  // The camera's background times 255: 0.93, 0.95 and 0.97 give 237, 242 and 247.
  EXPECT_LT(Diff(s.At(doorMud), {237, 242, 247, 255}), 12);
}

TEST(SkeletalRendering, SpriteAttachmentsComeThroughTheTextureCache) {
  Scene s;
  std::string error;
  // bar_fill.svg is a green bar with a white highlight along its top.
  auto data = ParseSkeletonData(nlohmann::json::parse(R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "bar", "bone": "root", "attachment": "bar"}],
    "skins": {"default": {"bar": {"bar": {"type": "sprite", "path": "sprites/ui/bar_fill.svg",
                                          "width": 4, "height": 0.8}}}}
  })"),
                                "bar.json", error);
  ASSERT_NE(data, nullptr) << error;
  // Registered before the first frame, so that the asset name "bar" finds this parsed data.
  s.engine.GetSystem<SkeletalSystem>()->AddData("bar", data);
  GameObject& o = s.engine.CreateObject("bar");
  o.AddComponent<SkeletonAnimation>().skeletonDataAsset = "bar";
  s.engine.Frame();
  const SDL_Color green{0x4c, 0xd9, 0x64, 255};
  EXPECT_LT(Diff(s.At({0, -0.25f}), green), 40) << "lower half is plain green";
  // Red tells the two apart: it is 76 in the green and rises towards 255 in the white. A
  // vertically flipped image would put the highlight at the lower sample instead.
  const SDL_Color top = s.At({0, 0.22f});
  EXPECT_GT(top.r, green.r + 40) << "the highlight is at the top: image rows run downwards";
}

}  // namespace
}  // namespace ls
