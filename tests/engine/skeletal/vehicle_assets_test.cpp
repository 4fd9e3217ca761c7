// The authored vehicle and lift skeletons: they load, carry every animation the sandbox plays,
// and their animations visibly change the picture. Each run also writes a contact sheet of the
// poses (skeletal_preview.png in the working directory) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/skeletal/animation_state.hpp"
#include "engine/skeletal/skeleton_json.hpp"
#include "engine/skeletal/skeleton_renderer.hpp"
#include "sdl_preview.hpp"

namespace ls {
namespace {

std::string AssetsDir() {
  const char* a = std::getenv("LIFTSHINE_ASSETS");
  return a != nullptr ? a : "assets";
}

std::shared_ptr<const SkeletonData> Load(const std::string& name) {
  std::string error;
  auto d = LoadSkeletonData(AssetsDir() + "/skeletons/" + name, error);
  EXPECT_NE(d, nullptr) << error;
  return d;
}

// Skeleton units -> pixels: 60 px a unit, y up, the skeleton's origin at (cx, cy).
Affine2 View(float cx, float cy, float ppu = 60.0f) { return {ppu, 0, 0, -ppu, cx, cy}; }

// Plays `anim` to time t (through the state, as the game does) and draws the pose.
void DrawPose(SkeletonRenderer& r, test::SurfaceTarget& target, const std::shared_ptr<const SkeletonData>& d,
              const char* anim, float t, Affine2 view) {
  Skeleton sk(d);
  AnimationState st(d);
  if (anim != nullptr) {
    st.SetAnimation(0, anim, false);
    st.Update(t);
    st.Apply(sk);
  }
  sk.UpdateWorldTransform();
  r.Draw(sk, view, 1.0f, target, nullptr);
}

::testing::AssertionResult Near(SDL_Color a, SDL_Color b, int tol = 40) {
  if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << int{a.r} << ", " << int{a.g} << ", " << int{a.b} << ") is not near (" << int{b.r}
         << ", " << int{b.g} << ", " << int{b.b} << ")";
}

TEST(VehicleAssets, CarAndLiftLoadWithTheirAnimations) {
  auto car = Load("car.json");
  auto lift = Load("lift.json");
  ASSERT_TRUE(car && lift);
  EXPECT_GE(car->bones.size(), 30u);
  for (const char* a : {"idle", "drive", "clean", "door_open", "door_close", "hood_open", "hood_close"})
    EXPECT_NE(car->FindAnimation(a), nullptr) << a;
  for (const char* a : {"ramp_lift", "ramp_lower"}) EXPECT_NE(lift->FindAnimation(a), nullptr) << a;
  EXPECT_NEAR(car->FindAnimation("clean")->duration, 1.3f, 0.31f);
  EXPECT_GE(car->bones.size(), 30u);
}

TEST(VehicleAssets, AnimationsChangeThePicture) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto car = Load("car.json");
  auto lift = Load("lift.json");
  ASSERT_TRUE(car && lift);
  const int cellW = 540, cellH = 240;
  test::SurfaceTarget t(cellW * 2, cellH * 5);
  ASSERT_TRUE(t.ok()) << SDL_GetError();
  t.Clear(236, 242, 247);
  SkeletonRenderer r;
  struct Cell {
    const std::shared_ptr<const SkeletonData>* data;
    const char* anim;
    float time;
  };
  const Cell cells[] = {{&car, nullptr, 0},         {&car, "clean", 2},     {&car, "door_open", 1},
                        {&car, "hood_open", 1},     {&car, "drive", 0.15f}, {&car, "idle", 0.8f},
                        {&car, "door_open", 0.12f}, {&car, "clean", 1.25f}, {&lift, nullptr, 0},
                        {&lift, "ramp_lift", 2.0f}};
  for (int i = 0; i < 10; ++i) {
    const float cx = static_cast<float>((i % 2) * cellW + cellW / 2),
                cy = static_cast<float>((i / 2) * cellH + 200);
    DrawPose(r, t, *cells[i].data, cells[i].anim, cells[i].time, View(cx, cy));
  }
  EXPECT_TRUE(t.SavePng("skeletal_preview.png")) << SDL_GetError();

  // The mud on the front door is brown on the dirty car and gone after "clean".
  const SDL_Color mud{0x7a, 0x52, 0x30, 255}, body{0xe8, 0x45, 0x3c, 255};
  const int mx = cellW / 2 + static_cast<int>(0.2f * 60), my = 200 - static_cast<int>(0.78f * 60);
  EXPECT_TRUE(Near(t.Pixel(mx, my), mud, 60));
  EXPECT_TRUE(Near(t.Pixel(cellW + mx, my), body, 60));
  // The open bonnet shows the engine under it.
  const SDL_Color bay{0xff, 0xc5, 0x33, 255};  // the oil cap
  const int hx = cellW / 2 + static_cast<int>(3.0f * 60), hy = 200 - static_cast<int>(1.27f * 60);
  EXPECT_FALSE(Near(t.Pixel(hx, hy), bay, 60));
  EXPECT_TRUE(Near(t.Pixel(cellW + hx, cellH + hy), bay, 60));
  // The raised lift platform is well above the lowered one.
  const int px = cellW / 2, lowY = 4 * cellH + 200 - static_cast<int>(0.8f * 60) - 0;
  EXPECT_FALSE(Near(t.Pixel(cellW + px, lowY - 100), {236, 242, 247, 255}, 10))
      << "the raised platform is drawn 100 px higher";
}

// The car stands on the lift's platform (its top is 0.12 above the platform bone) in both poses.
TEST(VehicleAssets, CarFitsOnTheLift) {
  auto car = Load("car.json");
  auto lift = Load("lift.json");
  ASSERT_TRUE(car && lift);
  test::SurfaceTarget t(1100, 330);
  ASSERT_TRUE(t.ok()) << SDL_GetError();
  t.Clear(236, 242, 247);
  SkeletonRenderer r;
  float tops[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    Skeleton ls(lift);
    AnimationState st(lift);
    st.SetAnimation(0, "ramp_lift", false);
    st.Update(i == 0 ? 0.0f : 2.0f);
    st.Apply(ls);
    ls.UpdateWorldTransform();
    tops[i] = ls.FindBone("platform")->WorldPosition().y + 0.12f;
    const float cx = 275.0f + 550.0f * static_cast<float>(i), cy = 315.0f;
    r.Draw(ls, View(cx, cy, 50), 1.0f, t, nullptr);
    Skeleton cs(car);
    r.Draw(cs, View(cx, cy - tops[i] * 50, 50), 1.0f, t, nullptr);
  }
  EXPECT_TRUE(t.SavePng("skeletal_on_lift.png")) << SDL_GetError();
  EXPECT_NEAR(tops[0], 0.59f, 0.05f);
  EXPECT_GT(tops[1] - tops[0], 1.5f);
  EXPECT_LT(tops[1] - tops[0], 2.2f);
}

}  // namespace
}  // namespace ls
