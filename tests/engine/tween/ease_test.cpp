/*
 * Checks the easing functions against known values, at their ends and by name. One test compares
 * fixed points with worked-out numbers, one walks the Ease enum for the rules shared by the
 * curves, and one scans OutBack for its highest point.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

namespace ls {
namespace {

struct EaseCase {
  Ease ease;
  float quarter;
  float half;
};

// Expected values worked out from the textbook formulas (OutElastic in absolute time over 2 s).
TEST(Ease, ValuesAtQuarterAndHalf) {
  // Back eases leave the range 0 to 1. InBack at 0.5 with overshoot 1.70158 is 0.25 * (2.70158 *
  // 0.5 - 1.70158) = -0.0876975.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InOutQuad, 0.125f, 0.5f},
      {Ease::InCubic, 0.015625f, 0.125f},
      {Ease::OutCubic, 0.578125f, 0.875f},
      {Ease::InOutCubic, 0.0625f, 0.5f},
      {Ease::OutQuart, 0.68359375f, 0.9375f},
      {Ease::InSine, 0.0761205f, 0.2928932f},
      {Ease::OutSine, 0.3826834f, 0.7071068f},
      {Ease::InOutSine, 0.1464466f, 0.5f},
      {Ease::InBack, -0.0641366f, -0.0876975f},
      {Ease::OutBack, 0.8174097f, 1.0876975f},
      {Ease::InOutBack, -0.0996818f, 0.5f},
      {Ease::OutBounce, 0.47265625f, 0.765625f},
      {Ease::OutElastic, 0.7008444f, 0.9783663f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EaseName(c.ease));
    // The ends are compared exactly, so a finished tween rests on its target without a rounding
    // remainder; the points between get a tolerance.
    EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 2e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 2e-6f);
    EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
  }
}

TEST(Ease, EveryCurveHitsItsEndsExactlyAndNamesRoundTrip) {
  // Running up to Count brings a newly added ease under these checks without an edit here.
  for (int i = 1; i < static_cast<int>(Ease::Count); ++i) {
    const auto e = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(e));
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);  // clamped
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  EXPECT_FALSE(EaseFromName("OutQuadd").has_value());
}

TEST(Ease, OutBackPeaksNearOnePointOne) {
  float peak = 0.0f, at = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    if (EaseValue(Ease::OutBack, t) > peak) peak = EaseValue(Ease::OutBack, t), at = t;
  }
  // The slope is zero at t = 1 - 2 * 1.70158 / (3 * 2.70158), about 0.58, where the value is about
  // 1.10.
  EXPECT_NEAR(peak, 1.10f, 0.005f);
  EXPECT_NEAR(at, 0.58f, 0.02f);
  // A larger overshoot goes further.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.58f, 3.0f), peak);
}

}  // namespace
}  // namespace ls
