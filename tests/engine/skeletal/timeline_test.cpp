#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeletal/animation.hpp"
#include "engine/skeletal/skeleton.hpp"
#include "test_data.hpp"

namespace ls {
namespace {

struct PoseCase {
  float time;
  float x, y, rotation, scaleX, scaleY;
  Color paint;
  const char* attachment;  // "" = none
  float mudAlpha;
  const char* frontSlot;  // last in draw order
};

class MixTimelines : public ::testing::TestWithParam<PoseCase> {};

// Setup of "body": x 1, y 2, rotation 10, scale (2, 1); the "mix" animation keys it as in
// test_data.hpp.
TEST_P(MixTimelines, PoseAtKeysAndBetween) {
  const PoseCase& c = GetParam();
  auto data = test::TestData();
  Skeleton sk(data);
  data->FindAnimation("mix")->Apply(sk, c.time);
  const Bone& b = *sk.FindBone("body");
  EXPECT_NEAR(b.x, c.x, 1e-4f);
  EXPECT_NEAR(b.y, c.y, 1e-4f);
  EXPECT_NEAR(b.rotation, c.rotation, 1e-3f);
  EXPECT_NEAR(b.scaleX, c.scaleX, 1e-4f);
  EXPECT_NEAR(b.scaleY, c.scaleY, 1e-4f);
  const Slot& paint = *sk.FindSlot("paint");
  EXPECT_NEAR(paint.color.r, c.paint.r, 1e-4f);
  EXPECT_NEAR(paint.color.g, c.paint.g, 1e-4f);
  EXPECT_NEAR(paint.color.b, c.paint.b, 1e-4f);
  EXPECT_NEAR(paint.color.a, c.paint.a, 1e-4f);
  EXPECT_EQ(paint.attachment != nullptr ? paint.attachment->name : std::string(), c.attachment);
  EXPECT_NEAR(sk.FindSlot("mud")->color.a, c.mudAlpha, 1e-4f);
  EXPECT_EQ(sk.drawOrder.back()->data->name, c.frontSlot);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MixTimelines,
    ::testing::Values(
        // Before their first key timelines hold the setup value (translate starts at 0.5, the
        // attachment and draw order at 1).
        PoseCase{0.0f, 1, 2, 10, 2, 1, {1, 0, 0, 0}, "clean", 1.0f, "mud"},
        // At a key; the stepped translate holds 0 until 1 s; the symmetric bezier is at half way.
        PoseCase{0.5f, 1, 2, 60, 2.5f, 1.5f, {0.75f, 0, 0.25f, 0.25f}, "clean", 0.5f, "mud"},
        PoseCase{0.99f,
                 1,
                 2,
                 10 + 100 * 0.99981f,
                 2.99f,
                 1.99f,
                 {0.505f, 0, 0.495f, 0.495f},
                 "clean",
                 0.01f,
                 "mud"},
        PoseCase{1.0f, 3, 0, 110, 3, 2, {0.5f, 0, 0.5f, 0.5f}, "dirty", 0.0f, "paint"},
        PoseCase{1.25f, 3.5f, 0.5f, 110, 3.25f, 2.25f, {0.375f, 0, 0.625f, 0.625f}, "dirty", 0.0f, "paint"},
        PoseCase{1.5f, 4, 1, 110, 3.5f, 2.5f, {0.25f, 0, 0.75f, 0.75f}, "", 0.0f, "paint"},
        // After the last key everything holds its last value.
        PoseCase{3.0f, 5, 2, 110, 4, 3, {0, 0, 1, 1}, "", 0.0f, "paint"}));

TEST(Curve, BezierEasesAndKeepsEnds) {
  const Curve easeIn = Curve::Bezier(0.42f, 0.0f, 1.0f, 1.0f);
  EXPECT_NEAR(easeIn.Apply(0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(easeIn.Apply(1.0f), 1.0f, 1e-6f);
  EXPECT_LT(easeIn.Apply(0.5f), 0.4f);
  EXPECT_GT(easeIn.Apply(0.5f), 0.2f);
  const Curve linear;
  EXPECT_FLOAT_EQ(linear.Apply(0.3f), 0.3f);
  const Curve stepped{CurveType::Stepped, 0.0f, 0.0f, 1.0f, 1.0f, {}};
  EXPECT_FLOAT_EQ(stepped.Apply(0.99f), 0.0f);
}

// The table a Bezier curve is evaluated from gives what the exact bisection gives, on gentle eases,
// overshooting ones and those with a vertical tangent (a control x of 0 or 1, or an S whose
// middle stands upright), at every progress including the table's own entries and the ends.
TEST(Curve, TheTableMatchesTheBisection) {
  const float curves[][4] = {{0.42f, 0.0f, 0.58f, 1.0f}, {0.25f, 0.1f, 0.25f, 1.0f},
                             {0.0f, 0.0f, 1.0f, 1.0f},   {0.0f, 1.0f, 0.0f, 1.0f},
                             {1.0f, 0.0f, 1.0f, 0.0f},   {1.0f, 0.0f, 0.0f, 1.0f},
                             {0.6f, -0.3f, 0.3f, 1.4f},  {0.68f, -0.6f, 0.32f, 1.6f},
                             {0.5f, 3.0f, 0.5f, -2.0f},  {0.01f, 0.99f, 0.99f, 0.01f}};
  for (const auto& k : curves) {
    const Curve c = Curve::Bezier(k[0], k[1], k[2], k[3]);
    ASSERT_EQ(c.table.size(), static_cast<size_t>(Curve::kTableSteps) + 1);
    float worst = 0.0f, at = 0.0f;
    for (int i = 0; i <= 4000; ++i) {
      const float t = static_cast<float>(i) / 4000.0f;
      const float d = std::fabs(c.Apply(t) - c.Solve(t));
      if (d > worst) worst = d, at = t;
    }
    EXPECT_LT(worst, 5e-4f) << "curve " << k[0] << " " << k[1] << " " << k[2] << " " << k[3] << " at t "
                            << at;
    EXPECT_NEAR(c.Apply(-0.5f), c.Solve(0.0f), 1e-6f);
    EXPECT_NEAR(c.Apply(1.5f), c.Solve(1.0f), 1e-6f);
  }
  // A curve set up by hand without Prepare still eases, by the bisection.
  Curve bare{CurveType::Bezier, 0.42f, 0.0f, 1.0f, 1.0f, {}};
  EXPECT_EQ(bare.Apply(0.3f), bare.Solve(0.3f));
}

TEST(Skeleton, WorldTransformsFollowParentsAndSetupPoseResets) {
  auto data = test::TestData();
  Skeleton sk(data);
  const float r = 10.0f * Mathf::Deg2Rad;
  const Bone& wheel = *sk.FindBone("wheel");
  EXPECT_NEAR(wheel.WorldPosition().x, 1 + 2 * std::cos(r), 1e-5f);
  EXPECT_NEAR(wheel.WorldPosition().y, 2 + 2 * std::sin(r), 1e-5f);

  data->FindAnimation("mix")->Apply(sk, 1.25f);
  sk.SetBonesToSetupPose();
  EXPECT_FLOAT_EQ(sk.FindBone("body")->x, 1.0f);
  EXPECT_EQ(sk.FindSlot("paint")->attachment->name, "dirty") << "slots keep what the animation set";
  sk.SetToSetupPose();
  EXPECT_EQ(sk.FindSlot("paint")->attachment->name, "clean");
  EXPECT_EQ(sk.drawOrder.back()->data->name, "mud");
  EXPECT_FLOAT_EQ(sk.FindSlot("mud")->color.a, 128.0f / 255.0f);
  EXPECT_TRUE(sk.SetAttachment("paint", ""));
  EXPECT_EQ(sk.FindSlot("paint")->attachment, nullptr);
  EXPECT_FALSE(sk.SetAttachment("paint", "mud")) << "mud belongs to another slot";
}

TEST(Skeleton, SkinsOverrideTheDefaultByName) {
  auto data = test::TestData();
  Skeleton sk(data);
  ASSERT_TRUE(sk.SetSkin("rusty"));
  EXPECT_NEAR(sk.FindSlot("paint")->attachment->color.r, 0xaa / 255.0f, 1e-6f)
      << "the shown part follows the skin";
  EXPECT_TRUE(sk.SetAttachment("paint", "dirty")) << "missing in the skin: the default skin's";
  EXPECT_TRUE(sk.SetAttachment("paint", "clean"));
  EXPECT_NEAR(sk.FindSlot("paint")->attachment->color.r, 0xaa / 255.0f, 1e-6f);
  EXPECT_FALSE(sk.SetSkin("nope"));
  EXPECT_EQ(sk.skin()->name, "rusty");
  ASSERT_TRUE(sk.SetSkin(""));
  EXPECT_NEAR(sk.FindSlot("paint")->attachment->color.r, 0x33 / 255.0f, 1e-6f);
}

}  // namespace
}  // namespace ls
