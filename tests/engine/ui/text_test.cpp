#include "engine/ui/text.hpp"

#include <gtest/gtest.h>

#include <cmath>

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

// The main panel's speech bubble pops in from scale 0 to 1.6 with a wrapped, outlined line inside.
// Drawn through its canvas, the label is one quad whose texture has a texel per target pixel at
// every step (crisp, not a stretched copy of the layout's texture) and keeps the layout's lines.
TEST(Text, ScalingBubbleDrawsItsLinesOnceAndSharpAtEveryScale) {
  test::UiFixture f;
  auto textures = std::make_shared<test::MemoryTextureFactory>();
  f.ui.set_textureFactory(textures);
  Canvas& canvas = CreateCanvas(f.engine, "Canvas");
  GameObject& bubble = CreateUiObject(f.engine, "bubble", &canvas.transform());
  static_cast<RectTransform&>(bubble.transform()).set_sizeDelta({430, 215});
  GameObject& label = CreateUiObject(f.engine, "label", &bubble.transform());
  static_cast<RectTransform&>(label.transform()).set_sizeDelta({380, 140});
  Text& text = label.AddComponent<Text>();
  text.text = "Make it look brand new!";
  text.fontSize = 34;
  const Vec2 layout = text.preferredSize();
  ASSERT_EQ(text.lines(), "Make it look brand\nnew!");
  const int layoutRenders = text.renderCount();
  test::RecordingTarget target;
  for (float s : {0.1f, 0.3f, 0.75f, 1.0f, 1.37f, 1.6f, 1.6f}) {
    bubble.transform().set_localScale({s, s, 1});
    target.calls.clear();
    RenderContext ctx{target, test::TopLeft(f.ui.view(), 1920), 1.0f};
    canvas.Draw(ctx);
    ASSERT_EQ(target.calls.size(), 1u) << "scale " << s;
    const auto& v = target.calls[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    const float drawnW = std::fabs(v[1].pos.x - v[0].pos.x) + std::fabs(v[2].pos.x - v[1].pos.x);
    const float drawnH = std::fabs(v[1].pos.y - v[0].pos.y) + std::fabs(v[2].pos.y - v[1].pos.y);
    const Texture* tex = target.calls[0].texture;
    ASSERT_NE(tex, nullptr);
    EXPECT_NEAR(drawnW, static_cast<float>(tex->width), 0.01f) << "scale " << s;
    EXPECT_NEAR(drawnH, static_cast<float>(tex->height), 0.01f) << "scale " << s;
    // About the layout's block at that scale (glyph sizes are whole pixels), never re-wrapped:
    // two lines stay two lines even where the whole sentence would fit on one.
    EXPECT_NEAR(drawnH, layout.y * s, std::max(4.0f, 0.12f * layout.y * s)) << "scale " << s;
    EXPECT_EQ(text.lines(), "Make it look brand\nnew!");
  }
  // The settled bubble is rasterised once, not every frame; the layout never changed.
  EXPECT_EQ(text.renderCount(), layoutRenders + 5);  // 1.0 draws the layout's own
  EXPECT_EQ(text.preferredSize().y, layout.y);
  // At scale 1 the layout's own texture is drawn.
  bubble.transform().set_localScale({1, 1, 1});
  target.calls.clear();
  RenderContext ctx{target, test::TopLeft(f.ui.view(), 1920), 1.0f};
  canvas.Draw(ctx);
  UiMesh m;
  text.BuildMesh(m);
  EXPECT_EQ(target.calls[0].texture, m.texture);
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
