/*
 * Checks the orthographic camera's mapping between screen pixels and world units, and the choice
 * of the main camera. The mapping tests add a Screen system of a known size, since the camera
 * takes its aspect from it unless one is set by hand. Expected values follow from the view being
 * twice orthographicSize high and that height times the aspect wide.
 */
#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/platform/screen.hpp"

namespace ls {
namespace {

struct CameraCase {
  int w, h;
  float size;
  // Expected view extent in world units: unitsHigh is 2 x size, and unitsAcross is unitsHigh x w /
  // h. For 1080 x 1920 at size 10 that is 20 high and 20 x 0.5625 = 11.25 across.
  float unitsAcross, unitsHigh;
};

class CameraAspect : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraAspect, ShowsTheFittedViewAndRoundTrips) {
  const CameraCase c = GetParam();
  Engine engine;
  engine.AddSystem(std::make_unique<Screen>(c.w, c.h), {});
  GameObject& o = engine.CreateObject("cam");
  // Off-centre on x and y, so a conversion that ignored the camera's position would fail the
  // centre check below.
  o.transform().set_position({1.5f, -2.0f, -10.0f});
  Camera& cam = o.AddComponent<Camera>();
  cam.orthographicSize = c.size;
  EXPECT_NEAR(cam.aspect(), static_cast<float>(c.w) / static_cast<float>(c.h), 1e-6f);
  // The screen's corners are the view's corners.
  const Vec3 bl = cam.ScreenToWorldPoint({0, 0, 10});
  // The z passed in is the distance in front of the camera, not a world z; both corners use 10 so
  // that their difference is the view's extent on one plane.
  const Vec3 tr = cam.ScreenToWorldPoint({static_cast<float>(c.w), static_cast<float>(c.h), 10});
  EXPECT_NEAR(tr.x - bl.x, c.unitsAcross, 0.01f);
  EXPECT_NEAR(tr.y - bl.y, c.unitsHigh, 0.01f);
  EXPECT_NEAR(bl.z, 0.0f, 1e-5f);  // 10 in front of a camera at z -10
  // The camera's position is the screen's centre.
  const Vec3 centre = cam.WorldToScreenPoint({1.5f, -2.0f, 0.0f});
  EXPECT_NEAR(centre.x, c.w * 0.5f, 1e-3f);
  EXPECT_NEAR(centre.y, c.h * 0.5f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-5f);
  // Up in the world is up on the screen (bottom-left origin).
  EXPECT_GT(cam.WorldToScreenPoint({1.5f, 0.0f, 0.0f}).y, centre.y);
  // The points lie at different depths, 10, 12 and 9 units from the camera, so the round trip also
  // shows that WorldToScreenPoint returns a depth ScreenToWorldPoint can use.
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3.25f, -7.5f, 2.0f}, Vec3{-5.0f, 9.0f, -1.0f}}) {
    const Vec3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(back.z, p.z, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraAspect,
                         ::testing::Values(CameraCase{1080, 1920, 9.33f, 10.4963f, 18.66f},
                                           CameraCase{1080, 2400, 11.6667f, 10.5f, 23.3333f},
                                           CameraCase{1080, 1920, 10.0f, 11.25f, 20.0f},
                                           CameraCase{1080, 2400, 10.0f, 9.0f, 20.0f}));

TEST(Camera, SetAspectStretchesAndResetFollowsTheScreen) {
  Engine engine;
  auto& screen = engine.AddSystem(std::make_unique<Screen>(1080, 1920), {});
  Camera& cam = engine.CreateObject("cam").AddComponent<Camera>();
  cam.orthographicSize = 5.0f;
  // Overrides the screen's own 0.5625, so the view is as wide as it is high and the picture is
  // stretched.
  cam.set_aspect(1.0f);
  // Half the width is size x aspect = 5 units over 540 pixels.
  EXPECT_NEAR(cam.WorldToScreenPoint({5.0f, 0, 0}).x, 1080.0f, 1e-3f);
  cam.ResetAspect();
  // Resized after the reset, so the expected 1080 / 2400 = 0.45 proves the aspect is read from the
  // current screen rather than fixed when ResetAspect ran.
  screen.Resize(1080, 2400);
  EXPECT_NEAR(cam.aspect(), 0.45f, 1e-6f);
}

TEST(Camera, RotationTurnsTheView) {
  Engine engine;
  engine.AddSystem(std::make_unique<Screen>(1000, 1000), {});
  GameObject& o = engine.CreateObject("cam");
  // The camera's up now points along the world's -x, so the point 5 units along +x sits 5 below
  // the centre, exactly the half height.
  o.transform().set_eulerAngles({0, 0, 90});
  Camera& cam = o.AddComponent<Camera>();
  cam.orthographicSize = 5.0f;
  // With the camera turned a quarter left, a point on the world's +x axis shows at the bottom.
  const Vec3 s = cam.WorldToScreenPoint({5.0f, 0, 0});
  EXPECT_NEAR(s.x, 500.0f, 1e-2f);
  EXPECT_NEAR(s.y, 0.0f, 1e-2f);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Engine engine;
  EXPECT_EQ(Camera::main(engine), nullptr);
  engine.CreateObject("untagged").AddComponent<Camera>();
  GameObject& off = engine.CreateObject("disabled");
  off.tag = "MainCamera";
  // Has the right tag and comes before the wanted camera, so it would be picked if the enabled
  // state were ignored.
  off.AddComponent<Camera>().set_enabled(false);
  GameObject& parent = engine.CreateObject("rig");
  GameObject& child = engine.CreateObject("child", &parent.transform());
  child.tag = "MainCamera";
  Camera& wanted = child.AddComponent<Camera>();
  GameObject& later = engine.CreateObject("later");
  later.tag = "MainCamera";
  Camera& second = later.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(engine), &wanted);
  // The child's own active flag is untouched; switching off its parent is enough to rule it out,
  // and the next tagged camera takes over.
  parent.SetActive(false);
  EXPECT_EQ(Camera::main(engine), &second);
}

}  // namespace
}  // namespace ls
