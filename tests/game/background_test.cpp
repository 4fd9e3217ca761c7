#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/Controllers/BGController.hpp"

namespace ls::game {
namespace {

struct PlainTexture : Texture {
  PlainTexture(int w, int h) {
    width = w;
    height = h;
  }
};

// The main and gameplay pictures cover every phone shape: on a tall screen the background never
// leaves flat bands above and below, and the picture's middle (the layout's 9:16 screen) stays put.
TEST(BGController, PictureCoversEveryScreenShapeAboutItsCentre) {
  const struct {
    Vec2 screen;
    Vec2 art;   // the picture's own pixels (100 a unit: canvas units)
    Vec2 want;  // the image's size in canvas units
  } cases[] = {
      {{1080, 1920}, {1080, 2520}, {1080, 2520}},       // the shipped art on 9:16: as drawn
      {{1080, 2400}, {1080, 2520}, {1080, 2520}},       // 9:20 phones: as drawn, the extra rows show
      {{1080, 2520}, {1080, 2520}, {1080, 2520}},       // 9:21: exactly covered
      {{1080, 2400}, {1080, 1920}, {1350, 2400}},       // short art on a tall screen: scaled to cover
      {{1080, 2700}, {1080, 2520}, {1157.143f, 2700}},  // taller than 9:21
      {{1440, 1920}, {1080, 1920}, {1080, 1920}},       // 3:4 (the canvas is 1080 x 1440): covered already
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " art " << c.art.y);
    Engine engine;
    engine.log().set_stderrEnabled(false);
    UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>(engine), {Phase::Events});
    ui.set_screenSize(c.screen);
    Canvas& canvas = CreateCanvas(engine, "BGCanvas");
    GameObject& bgObj = CreateUiObject(engine, "BG", &canvas.transform());
    auto* rt = static_cast<RectTransform*>(&bgObj.transform());
    rt->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    Image& image = bgObj.AddComponent<Image>();
    BGController& bg = canvas.gameObject().AddComponent<BGController>();
    bg.bg = Handle<Image>(&image);
    const auto art = static_cast<int>(c.art.x), artH = static_cast<int>(c.art.y);
    bg.bgMain = {MakeSprite(std::make_shared<PlainTexture>(art, artH), 100.0f)};
    bg.bgGameplay = bg.bgMain;
    for (int type : {0, 1}) {
      bg.SetBG(type);
      EXPECT_NEAR(rt->rect().width, c.want.x, 0.01f);
      EXPECT_NEAR(rt->rect().height, c.want.y, 0.01f);
      EXPECT_EQ(rt->anchoredPosition().x, 0.0f);
      EXPECT_EQ(rt->anchoredPosition().y, 0.0f);
    }
  }
}

// The shipped pictures are drawn for 9:21: 1080 x 2520 with the 9:16 screen they were laid out on
// in their middle (the viewBox starts 300 above it).
TEST(BGController, ShippedPicturesAreDrawnForNineByTwentyOne) {
  const char* env = std::getenv("LIFTSHINE_ASSETS");
  ASSERT_NE(env, nullptr);
  int seen = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(env) / "sprites" / "bg")) {
    if (e.path().extension() != ".svg") continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string head = ss.str().substr(0, ss.str().find('>'));
    EXPECT_NE(head.find("width=\"1080\" height=\"2520\" viewBox=\"0 -300 1080 2520\""), std::string::npos)
        << e.path() << ": " << head;
    ++seen;
  }
  EXPECT_GE(seen, 4);
}

}  // namespace
}  // namespace ls::game
