#include "engine/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace ls {
namespace {

using test::ScreenRect;
using test::UiFixture;

void ExpectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Rect on1920, on2400;  // screen pixels, bottom-left origin
};

TEST(RectTransform, AnchorsPivotAndPositionOnTwoScreens) {
  const LayoutCase cases[] = {
      // The step bar: hung from the top centre, its top edge 380 px below the screen's top.
      {"top point",
       {0.5f, 1},
       {0.5f, 1},
       {0.5f, 1},
       {0, -380},
       {1000, 300},
       {40, 1240, 1000, 300},
       {40, 1720, 1000, 300}},
      // The option row: from the bottom, 150 px up, fixed height.
      {"bottom point",
       {0.5f, 0},
       {0.5f, 0},
       {0.5f, 0},
       {0, 150},
       {1080, 320},
       {0, 150, 1080, 320},
       {0, 150, 1080, 320}},
      // A full-screen panel with a 20 px margin stretches with the height.
      {"stretch",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -40},
       {20, 20, 1040, 1880},
       {20, 20, 1040, 2360}},
      // Stretched across, pinned to the top: width follows, height fixed.
      {"stretch x", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}, {0, 2200, 1080, 200}},
      // A corner pivot: the rect grows up and right from the screen's centre.
      {"corner pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {10, -20},
       {300, 100},
       {550, 940, 300, 100},
       {550, 1180, 300, 100}},
      // The done button: right edge, slid 215 px out past it.
      {"right edge",
       {1, 0.5f},
       {1, 0.5f},
       {1, 0.5f},
       {215, 0},
       {200, 200},
       {1095, 860, 200, 200},
       {1095, 1100, 200, 200}},
  };
  for (const LayoutCase& c : cases) {
    UiFixture f({1080, 1920});
    Canvas& canvas = CreateCanvas(f.engine, "Canvas");
    GameObject& obj = CreateUiObject(f.engine, c.name, &canvas.transform());
    auto& rt = static_cast<RectTransform&>(obj.transform());
    rt.set_anchorMin(c.anchorMin);
    rt.set_anchorMax(c.anchorMax);
    rt.set_pivot(c.pivot);
    rt.set_sizeDelta(c.sizeDelta);
    rt.set_anchoredPosition(c.anchored);
    f.ui.LayoutAll();
    ExpectRect(ScreenRect(f.ui, rt), c.on1920, c.name);
    // A taller screen: the element keeps its anchored position and follows its anchors.
    f.ui.set_screenSize({1080, 2400});
    f.ui.LayoutAll();
    ExpectRect(ScreenRect(f.ui, rt), c.on2400, c.name);
    EXPECT_NEAR(rt.anchoredPosition().x, c.anchored.x, 1e-3f) << c.name;
    EXPECT_NEAR(rt.anchoredPosition().y, c.anchored.y, 1e-3f) << c.name;
  }
}

TEST(RectTransform, ScaleFactorMatchesWidth) {
  UiFixture f({540, 1200});  // half the reference width, a tall screen
  Canvas& canvas = CreateCanvas(f.engine, "Canvas");
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
  const Rect r = canvas.rectTransform()->rect();
  EXPECT_FLOAT_EQ(r.width, 1080.0f);
  EXPECT_FLOAT_EQ(r.height, 2400.0f);
  // A 100-unit square at the centre covers 50 screen pixels.
  GameObject& obj = CreateUiObject(f.engine, "sq", &canvas.transform());
  f.ui.LayoutAll();
  ExpectRect(ScreenRect(f.ui, static_cast<RectTransform&>(obj.transform())), {245, 575, 50, 50}, "square");
}

TEST(RectTransform, ParentChangesMoveChildrenButKeepTheirAnchoredPosition) {
  UiFixture f;
  Canvas& canvas = CreateCanvas(f.engine, "Canvas");
  GameObject& panel = CreateUiObject(f.engine, "panel", &canvas.transform());
  auto& prt = static_cast<RectTransform&>(panel.transform());
  prt.StretchToParent();
  GameObject& child = CreateUiObject(f.engine, "child", &panel.transform());
  auto& crt = static_cast<RectTransform&>(child.transform());
  crt.set_anchorMin({0.5f, 0});
  crt.set_anchorMax({0.5f, 0});
  crt.set_anchoredPosition({0, 100});
  // The safe area raises the panel's bottom edge: the child rides along at once.
  prt.set_anchorMin({0, 0.1f});
  EXPECT_NEAR(crt.position().y, -960 + 192 + 100, 0.01f);
  EXPECT_NEAR(crt.anchoredPosition().y, 100, 1e-3f);
  // A tween that moves localPosition shows up in anchoredPosition.
  Vec3 lp = crt.localPosition();
  crt.set_localPosition({lp.x, lp.y + 50, lp.z});
  EXPECT_NEAR(crt.anchoredPosition().y, 150, 1e-3f);
}

TEST(RectTransform, ReparentKeepsWorldPosition) {
  UiFixture f;
  Canvas& canvas = CreateCanvas(f.engine, "Canvas");
  GameObject& a = CreateUiObject(f.engine, "a", &canvas.transform());
  auto& art = static_cast<RectTransform&>(a.transform());
  art.set_anchorMin({0, 0});
  art.set_anchorMax({0, 0});
  art.set_anchoredPosition({200, 300});
  GameObject& coin = CreateUiObject(f.engine, "coin", &canvas.transform());
  coin.transform().set_position({-100, 400, 0});
  coin.transform().SetParent(&a.transform(), true);
  f.ui.LayoutAll();
  EXPECT_NEAR(coin.transform().position().x, -100, 0.01f);
  EXPECT_NEAR(coin.transform().position().y, 400, 0.01f);
}

TEST(RectTransform, ContainsScreenPointFollowsRotationAndScale) {
  UiFixture f;
  Canvas& canvas = CreateCanvas(f.engine, "Canvas");
  GameObject& obj = CreateUiObject(f.engine, "bar", &canvas.transform());
  auto& rt = static_cast<RectTransform&>(obj.transform());
  rt.set_sizeDelta({400, 40});
  f.ui.LayoutAll();
  const Affine2 m = f.ui.view().worldToScreen;
  EXPECT_TRUE(RectangleContainsScreenPoint(rt, {540 + 190, 960}, m));
  EXPECT_FALSE(RectangleContainsScreenPoint(rt, {540, 960 + 190}, m));
  rt.set_localEulerAngles({0, 0, 90});
  EXPECT_FALSE(RectangleContainsScreenPoint(rt, {540 + 190, 960}, m));
  EXPECT_TRUE(RectangleContainsScreenPoint(rt, {540, 960 + 190}, m));
  rt.set_localEulerAngles({0, 0, 0});
  rt.set_localScale({0.5f, 1, 1});
  EXPECT_FALSE(RectangleContainsScreenPoint(rt, {540 + 190, 960}, m));
  EXPECT_TRUE(RectangleContainsScreenPoint(rt, {540 + 90, 960}, m));
}

}  // namespace
}  // namespace ls
