/*
 * Checks the tween shortcuts for rotation, moves, scale, shakes and typed values against
 * hand-worked numbers. The fixture tests start tweens and generally step quarter-second frames
 * before reading the value back, so a one-second linear tween covers a quarter of its way per
 * frame. The ShakeLegs tests need no engine: they hand MakeLegs their own seeded generator and
 * check the offsets and durations it returns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tween_fixture.hpp"

namespace ls::test {
namespace {

using Shortcuts = TweenWorld;

// Expected angles are in the form the transform reads back, so a turn to -90 appears as 270.
struct RotateCase {
  const char* what;
  RotateMode mode;
  float startZ;
  float endZ;
  float quarterZ;  // after a quarter of the (linear) tween
  float finalZ;
};

// Fast takes the shorter arc: 0 to 270 is a turn of -90, a quarter of it is -22.5, read back as
// 337.5. From 350 to 90 the arc is +100, so the quarter lands on 375, which is 15. FastBeyond360
// keeps the full signed difference: 270 / 4 = 67.5.
TEST_F(Shortcuts, RotateModesTable) {
  const RotateCase cases[] = {
      {"Fast -360 from 0 does not move", RotateMode::Fast, 0.0f, -360.0f, 0.0f, 0.0f},
      {"FastBeyond360 -360 from 0 turns once clockwise", RotateMode::FastBeyond360, 0.0f, -360.0f, 270.0f,
       0.0f},
      {"Fast 270 from 0 goes the short way", RotateMode::Fast, 0.0f, 270.0f, 337.5f, 270.0f},
      {"FastBeyond360 270 from 0 goes the long way", RotateMode::FastBeyond360, 0.0f, 270.0f, 67.5f, 270.0f},
      {"Fast 90 from 350 crosses 360", RotateMode::Fast, 350.0f, 90.0f, 15.0f, 90.0f},
      {"Fast 720 is 360 is no move", RotateMode::Fast, 0.0f, 720.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tr.set_localEulerAngles({0, 0, c.startZ});
    // Linear has to be set because the default ease is OutQuad, which would not be at 25% after a
    // quarter of the time.
    Tweens::DOLocalRotate(tr, {0, 0, c.endZ}, 1.0f, c.mode).SetEase(Ease::Linear);
    Run(1);
    EXPECT_NEAR(tr.localEulerAngles().z, c.quarterZ, 1e-3f);
    // The last three frames finish the one-second tween, so no tween is still turning the shared
    // transform when the next case sets its start.
    Run(3);
    EXPECT_NEAR(tr.localEulerAngles().z, c.finalZ, 1e-3f);
  }
}

TEST_F(Shortcuts, FastBeyond360WithRestartRepeatsFromTheSameStart) {
  Tweens::DORotate(tr, {0, 0, -360.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(2);
  Run(6);  // half of the second turn
  EXPECT_NEAR(tr.eulerAngles().z, 180.0f, 1e-3f);
  Run(2);
  EXPECT_NEAR(tr.eulerAngles().z, 0.0f, 1e-3f);
}

// After two frames both moves are half done: world y is 2 and the child's local x is 2. The test
// then overwrites the other axes, and those values must survive the remaining ticks.
TEST_F(Shortcuts, SingleAxisMovesWriteOnlyTheirAxis) {
  GameObject& child = e.CreateObject("child", &tr);
  tr.set_position({10, 0, 0});
  child.transform().set_localPosition({1, 1, 1});
  Tweens::DOMoveY(tr, 4.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::DOLocalMoveX(child.transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
  Run(2);
  tr.set_position({20, tr.position().y, 5});  // moved by someone else mid-tween
  child.transform().set_localPosition({child.transform().localPosition().x, 7, 7});
  Run(2);
  EXPECT_EQ(tr.position(), Vec3(20, 4, 5));
  EXPECT_EQ(child.transform().localPosition(), Vec3(3, 7, 7));
  EXPECT_EQ(child.transform().position(), Vec3(23, 11, 12));  // world follows the parent
}

// Half a second is two frames, so the scale passes 1.5 after the first. The move keeps its default
// ease and is therefore compared only at its end.
TEST_F(Shortcuts, ScaleAndWorldMove) {
  Tweens::DOScale(tr, 2.0f, 0.5f).SetEase(Ease::Linear);
  Tweens::DOMove(tr, {1, 2, 3}, 0.5f);
  Run(1);
  EXPECT_EQ(tr.localScale(), Vec3(1.5f, 1.5f, 1.5f));
  Run(1);
  EXPECT_EQ(tr.localScale(), Vec3(2, 2, 2));
  EXPECT_EQ(tr.position(), Vec3(1, 2, 3));
}

TEST(ShakeLegs, CountsLengthsAndDurations) {
  struct Case {
    float duration, strength;
    int vibrato;
    bool fadeOut;
    size_t legs;
  };
  const Case cases[] = {{0.2f, 0.02f, 50, false, 10}, {1.0f, 1.0f, 10, true, 10}, {0.1f, 1.0f, 10, false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.duration << " " << c.vibrato << " fade " << c.fadeOut);
    Random random(7);
    const auto legs =
        ShakeTweener::MakeLegs(random, c.duration, c.strength, c.vibrato, 90.0f, c.fadeOut, true);
    ASSERT_EQ(legs.offsets.size(), c.legs);
    float total = 0;
    const float n = static_cast<float>(c.legs);
    for (size_t i = 0; i < c.legs; ++i) {
      total += legs.durations[i];
      // The last leg returns to the zero offset, so the length formula does not apply to it; its
      // duration still counts in the total.
      if (i + 1 == c.legs) {
        EXPECT_EQ(legs.offsets[i], Vec3{});  // back where it started
        continue;
      }
      // With fade-out, strength 1 and 10 legs, the lengths fall 1.0, 0.9, 0.8 and so on.
      const float expectLen = c.fadeOut ? c.strength - c.strength / n * static_cast<float>(i) : c.strength;
      EXPECT_NEAR(legs.offsets[i].Magnitude(), expectLen, 1e-5f);
      // Fading legs also slow down: leg i gets i + 1 shares out of 1 + 2 + ... + n. For 10 legs
      // that is 55 shares, so the first leg lasts 1/55 of the duration.
      const float expectDur =
          c.fadeOut ? c.duration * static_cast<float>(i + 1) / (n * (n + 1) / 2) : c.duration / n;
      EXPECT_NEAR(legs.durations[i], expectDur, 1e-6f);
    }
    EXPECT_NEAR(total, c.duration, 1e-6f);
  }
}

TEST(ShakeLegs, EachDirectionSwingsBackAcrossTheCentre) {
  Random random(3);
  const auto legs = ShakeTweener::MakeLegs(random, 1.0f, 1.0f, 10, 30.0f, false, false);
  // Stops before the last leg, whose zero offset has no direction and would make the division
  // below 0 / 0.
  for (size_t i = 1; i + 1 < legs.offsets.size(); ++i) {
    const Vec3 a = legs.offsets[i - 1], b = legs.offsets[i];
    EXPECT_EQ(b.z, 0.0f);  // no tilt asked
    // previous - 180 +- 30 degrees: the two offsets point at least 150 degrees apart
    const float cosAngle = (a.x * b.x + a.y * b.y) / (a.Magnitude() * b.Magnitude());
    // A wider angle has a smaller cosine, so "at least 150 degrees apart" becomes an upper bound
    // of about -0.866.
    EXPECT_LE(cosAngle, std::cos(150.0f * Mathf::Deg2Rad) + 1e-5f);
  }
}

TEST_F(Shortcuts, ShakeEndsExactlyAtItsStartAndAKillLeavesTheOffset) {
  tr.set_localPosition({1, 2, 3});
  auto& shake = Tweens::DOShakePosition(tr, 1.0f, 0.5f, 10, 90.0f, false, false);
  EXPECT_EQ(shake.legs().offsets.size(), 10u);
  Run(1);
  EXPECT_NE(tr.localPosition(), Vec3(1, 2, 3));
  tr.set_localPosition({5, 5, 5});  // the start was read at the first tick, not now
  Run(3);
  EXPECT_EQ(tr.localPosition(), Vec3(1, 2, 3));

  auto& second = Tweens::DOShakePosition(tr, 1.0f, 0.5f, 10, 90.0f, false, false);
  Run(1);
  const Vec3 mid = tr.localPosition();
  EXPECT_NEAR((mid - Vec3(1, 2, 3)).Magnitude(), 0.5f, 0.5f + 1e-4f);
  // A plain kill does not complete the shake, so the closing leg back to the start is not played.
  second.Kill();
  Run(4);
  EXPECT_EQ(tr.localPosition(), mid);
}

// The legs are drawn from the engine's generator when the shake is created, so they can be
// compared without running a frame. Each engine has its own generator, and equal seeds must give
// bit-equal offsets.
TEST_F(Shortcuts, ShakeIsReplayableUnderTheSameSeed) {
  Engine other{std::make_unique<VirtualClock>(kStep)};
  e.random().SetSeed(42);
  other.random().SetSeed(42);
  auto& a = Tweens::DOShakePosition(tr, 0.5f, 1.0f, 20);
  auto& b = Tweens::DOShakePosition(other.CreateObject("x").transform(), 0.5f, 1.0f, 20);
  ASSERT_EQ(a.legs().offsets.size(), b.legs().offsets.size());
  for (size_t i = 0; i < a.legs().offsets.size(); ++i) EXPECT_EQ(a.legs().offsets[i], b.legs().offsets[i]);
}

// The two halves tell the rounding rules apart: 0.5 goes to 0 and 1.5 to 2, where rounding halves
// up would give 1 and 2.
TEST_F(Shortcuts, SnappingRoundsHalvesToEven) {
  tr.set_localPosition({0.5f, 1.5f, 0});
  Tweens::DOShakePosition(tr, 1.0f, 0.0f, 10, 0.0f, true, false);  // zero strength: only snapping shows
  Run(1);
  EXPECT_EQ(tr.localPosition(), Vec3(0, 2, 0));
}

TEST_F(Shortcuts, ColourAndVec2ValuesInterpolatePerChannel) {
  Color c{1, 0, 0, 1};
  Vec2 p{0, 0};
  Tweens::To<Color>(
      e, &go, [&] { return c; }, [&](Color v) { c = v; }, Color{0, 1, 0, 0}, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To<Vec2>(
      e, &go, [&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{4, -8}, 1.0f)
      .SetEase(Ease::Linear);
  Run(1);
  EXPECT_EQ(c, (Color{0.75f, 0.25f, 0, 0.75f}));
  EXPECT_EQ(p, Vec2(1, -2));
  Run(3);
  EXPECT_EQ(c, (Color{0, 1, 0, 0}));
  EXPECT_EQ(p, Vec2(4, -8));
}

// The getter and setter receive the component itself, so the tween can use it as target and needs
// no captured reference to it.
TEST_F(Shortcuts, TypedToIsTheShortcutRecipe) {
  // What a UI or audio module writes for its own component: here a tiny stand-in with one field.
  struct Fader : ComponentT<Fader> {
    float alpha = 1.0f;
  };
  Fader& f = go.AddComponent<Fader>();
  int completes = 0;
  auto& t =
      Tweens::To(
          f, [](Fader& x) { return x.alpha; }, [](Fader& x, float a) { x.alpha = a; }, 0.0f, 1.0f, "DOFade")
          .SetEase(Ease::Linear)
          .OnComplete([&] { ++completes; });
  EXPECT_EQ(t.target().id(), f.id());
  Run(2);
  EXPECT_EQ(f.alpha, 0.5f);
  EXPECT_EQ(Tweens::Kill(f), 1);  // the component is the kill-by-target key
  e.Destroy(f);
  // Runs past the moment the tween would have ended, to show that the killed tween stays silent.
  Run(4);
  EXPECT_EQ(completes, 0);
}

}  // namespace
}  // namespace ls::test
