#include "engine/ui/text.hpp"

#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace ls {
namespace {

struct TextFixture : test::UiFixture {
  std::shared_ptr<test::MemoryTextureFactory> textures = std::make_shared<test::MemoryTextureFactory>();
  Canvas& canvas = CreateCanvas(engine, "Canvas");
  GameObject& obj = CreateUiObject(engine, "label", &canvas.transform());
  Text& text = obj.AddComponent<Text>();

  TextFixture() {
    ui.set_textureFactory(textures);
    static_cast<RectTransform&>(obj.transform()).set_sizeDelta({600, 120});
    text.text = "170";
    text.fontSize = 48;
  }
  UiMesh Mesh() {
    UiMesh m;
    text.BuildMesh(m);
    return m;
  }
};

TEST(Text, RendersOnceUntilSomethingVisibleChanges) {
  TextFixture f;
  UiMesh m = f.Mesh();
  ASSERT_EQ(m.vertices.size(), 4u);
  ASSERT_NE(m.texture, nullptr);
  EXPECT_EQ(f.text.renderCount(), 1);
  f.Mesh();
  f.text.color.a = 0.3f;  // a fade only changes the vertex colour
  m = f.Mesh();
  EXPECT_EQ(f.text.renderCount(), 1);
  EXPECT_FLOAT_EQ(m.vertices[0].color.a, 0.3f);
  f.text.text = "171";
  f.Mesh();
  f.text.color = {1, 0.8f, 0, 0.3f};
  f.Mesh();
  f.text.fontSize = 60;
  f.Mesh();
  EXPECT_EQ(f.text.renderCount(), 4);
  EXPECT_EQ(f.textures->created, 4);
  // Pixels really hold glyphs: some opaque, some clear.
  const auto* tex = static_cast<const test::MemoryTexture*>(f.Mesh().texture);
  int opaque = 0, clear = 0;
  for (size_t i = 3; i < tex->rgba.size(); i += 4) {
    if (tex->rgba[i] > 200) ++opaque;
    if (tex->rgba[i] == 0) ++clear;
  }
  EXPECT_GT(opaque, 50);
  EXPECT_GT(clear, 50);
}

TEST(Text, OutlineGrowsTheBlockAndAlignmentPlacesIt) {
  TextFixture f;
  f.text.effect = TextEffect::None;
  const Vec2 plain = f.text.preferredSize();
  f.text.effect = TextEffect::Outline;
  f.text.outlineWidth = 4;
  const Vec2 outlined = f.text.preferredSize();
  EXPECT_NEAR(outlined.x - plain.x, 8, 0.5f);
  EXPECT_NEAR(outlined.y - plain.y, 8, 0.5f);
  EXPECT_GT(plain.y, 40);  // a 48-unit font is at least that tall
  // Left, centre and right alignment move the block inside the 600-wide rect.
  const struct {
    TextAnchor a;
    float left;
  } cases[] = {{TextAnchor::MiddleLeft, -300},
               {TextAnchor::MiddleCenter, -outlined.x / 2},
               {TextAnchor::LowerRight, 300 - outlined.x}};
  for (const auto& c : cases) {
    f.text.alignment = c.a;
    const UiMesh m = f.Mesh();
    EXPECT_NEAR(m.vertices[0].pos.x, c.left, 0.01f);
  }
  EXPECT_NEAR(f.Mesh().vertices[0].pos.y, -60, 0.01f);  // lower: on the rect's bottom edge
  f.text.SetNativeSize();
  EXPECT_NEAR(f.text.rectTransform()->rect().width, outlined.x, 0.01f);
}

TEST(Text, WrapsAtTheRectWidthAndScalesWithTheScreen) {
  TextFixture f;
  f.text.text = "Watch an advert to unlock this colour";
  f.text.wrap = false;
  const float oneLine = f.text.preferredSize().y;
  EXPECT_GT(f.text.preferredSize().x, 600);  // overflows the rect rather than vanish
  f.text.wrap = true;
  static_cast<RectTransform&>(f.obj.transform()).set_sizeDelta({300, 400});
  EXPECT_GT(f.text.preferredSize().y, 2 * oneLine);
  // A half-width screen renders half the pixels but keeps the size in canvas units.
  test::UiFixture small({540, 960});
  auto textures = std::make_shared<test::MemoryTextureFactory>();
  small.ui.set_textureFactory(textures);
  Canvas& c = CreateCanvas(small.engine, "Canvas");
  GameObject& to = CreateUiObject(small.engine, "t", &c.transform());
  static_cast<RectTransform&>(to.transform()).set_sizeDelta({600, 120});
  Text& t = to.AddComponent<Text>();
  t.text = "170";
  t.fontSize = 48;
  f.text.text = "170";
  static_cast<RectTransform&>(f.obj.transform()).set_sizeDelta({600, 120});
  UiMesh m;
  t.BuildMesh(m);
  ASSERT_NE(m.texture, nullptr);
  EXPECT_NEAR(t.preferredSize().y, f.text.preferredSize().y, 3.0f);
  EXPECT_LT(m.texture->height, static_cast<int>(f.text.preferredSize().y * 0.6f));
}

TEST(Text, MissingFontLogsAnErrorAndDrawsNothing) {
  TextFixture f;
  int errors = 0;
  std::string line;
  f.engine.log().AddSink([&](LogLevel lv, std::string_view s) {
    if (lv == LogLevel::Error) {
      ++errors;
      line = std::string(s);
    }
  });
  f.text.font = "NoSuchFont";
  EXPECT_TRUE(f.Mesh().vertices.empty());
  f.Mesh();
  EXPECT_EQ(errors, 1);
  EXPECT_NE(line.find("Text: cannot open font"), std::string::npos);
  EXPECT_NE(line.find("NoSuchFont.ttf"), std::string::npos);
}

}  // namespace
}  // namespace ls
