/*
 * Builds a bottom-anchored button template with a child image, clones it through the engine, and
 * checks the clone's layout, its graphic reference and its empty listener list. It ends by looking
 * up Image's fields and an enum in the type registry filled at the start.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "ui_fixture.hpp"

namespace ls {
namespace {

TEST(UiTypes, TemplateCopiesKeepLayoutAndRepointTheButtonsGraphic) {
  test::UiFixture f;
  RegisterUiTypes(f.engine.types());
  Canvas& canvas = CreateCanvas(f.engine, "Canvas");
  GameObject& tmpl = CreateUiObject(f.engine, "OptionButton", &canvas.transform());
  static_cast<RectTransform&>(tmpl.transform())
      .SetLayout({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-320, 150}, {270, 270});
  GameObject& face = CreateUiObject(f.engine, "face", &tmpl.transform());
  Image& faceImage = face.AddComponent<Image>();
  Button& b = tmpl.AddComponent<Button>();
  b.targetGraphic = Handle<Graphic>(&faceImage);
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });

  GameObject& copy = f.engine.Instantiate(tmpl, &canvas.transform());
  auto* rt = dynamic_cast<RectTransform*>(&copy.transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{-320, 150}));
  // Both anchors are the same point, so the rect's size is sizeDelta itself, whatever the parent's
  // size.
  EXPECT_EQ(rt->rect().size(), (Vec2{270, 270}));
  Button* cb = copy.GetComponent<Button>();
  ASSERT_NE(cb, nullptr);
  // The template's handle pointed at its own child, so the copy's must point at the copy's child;
  // one still aimed at faceImage fails here.
  EXPECT_EQ(cb->targetGraphic.Get(), copy.transform().GetChild(0)->gameObject().GetComponent<Image>());
  EXPECT_EQ(cb->onClick.listenerCount(), 0);  // listeners are wired by whoever owns the copy
  // The copy follows a taller screen like the original.
  f.ui.set_screenSize({1080, 2400});
  f.ui.LayoutAll();
  // The canvas centre is y 0, so a 2400-high screen has its bottom edge at -1200; the bottom pivot
  // sits 150 above, at -1050.
  EXPECT_FLOAT_EQ(rt->position().y, -1200 + 150);
  const TypeInfo* info = f.engine.types().Find("Image");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->FindField(f.engine.types(), "fillAmount"), nullptr);
  EXPECT_NE(info->FindField(f.engine.types(), "color"), nullptr);  // from Graphic
  EXPECT_NE(f.engine.types().FindEnum(typeid(Image::FillMethod)), nullptr);
}

}  // namespace
}  // namespace ls
