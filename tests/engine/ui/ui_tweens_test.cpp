/*
 * Runs position, fill and fade tweens on a small canvas by stepping engine frames, and checks
 * their values midway, at the end, after a screen resize and after the target is destroyed.
 */
#include "engine/ui/ui_tweens.hpp"

#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace ls {
namespace {

TEST(UiTweens, SlidesFillsAndFadesReachTheirEndsAndDieWithTheirTargets) {
  test::UiFixture f;
  Canvas& canvas = CreateCanvas(f.engine, "Canvas");
  GameObject& holder = CreateUiObject(f.engine, "stepHolder", &canvas.transform());
  auto& rt = static_cast<RectTransform&>(holder.transform());
  // Both anchors sit on the canvas's top edge, so anchored y counts from there: 380 is above the
  // screen and -380 inside it.
  rt.set_anchorMin({0.5f, 1});
  rt.set_anchorMax({0.5f, 1});
  rt.set_anchoredPosition({0, 380});
  auto& group = holder.AddComponent<CanvasGroup>();
  group.alpha = 0;
  Image& fill = CreateUiObject(f.engine, "fill", &holder.transform()).AddComponent<Image>();
  fill.fillAmount = 0;
  Tweens::DOAnchorPosY(rt, -380, 0.5f);
  Tweens::DOFillAmount(fill, 0.5f, 0.5f);
  Tweens::DOFade(group, 1, 0.3f);
  f.engine.Frame();
  f.engine.Frame();
  const float mid = rt.anchoredPosition().y;
  EXPECT_LT(mid, 380);
  EXPECT_GT(mid, -380);
  // The loop has to outlast the longest tween, 0.5 seconds, for the exact end values to hold.
  for (int i = 0; i < 40; ++i) f.engine.Frame();
  EXPECT_FLOAT_EQ(rt.anchoredPosition().y, -380);
  EXPECT_FLOAT_EQ(rt.anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(fill.fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(group.alpha, 1);
  // A slide keeps working when the screen grows mid-way: it ends at the same anchored place.
  Tweens::DOAnchorPosY(rt, 380, 0.5f);
  for (int i = 0; i < 10; ++i) f.engine.Frame();
  f.ui.set_screenSize({1080, 2400});
  for (int i = 0; i < 40; ++i) f.engine.Frame();
  EXPECT_FLOAT_EQ(rt.anchoredPosition().y, 380);
  // The canvas origin is its centre, so the top edge is now at 2400 / 2 = 1200.
  EXPECT_NEAR(rt.position().y, 1200 + 380, 1e-3f);
  // Destroying the image mid-fill ends its tween quietly.
  Tweens::DOFillAmount(fill, 1, 0.5f).OnComplete([] { ADD_FAILURE() << "completed on a destroyed image"; });
  f.engine.Frame();
  // The completion callback fails the test if it runs, so the frames below prove the tween was
  // dropped rather than finished.
  f.engine.Destroy(fill.gameObject());
  for (int i = 0; i < 40; ++i) f.engine.Frame();
}

}  // namespace
}  // namespace ls
