// Where a canvas draws among the world's renderers: a UI canvas on SortingLayer::UI covers every
// world renderer on the default layer, whatever its sorting order, z or creation order, while a
// background canvas on the default layer at a low order stays behind the world.
#include <gtest/gtest.h>

#include <climits>

#include "../render/render_fixture.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"

namespace ls {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::Near;
using test::Str;

#define EXPECT_PIXEL(f, world, colour)                                                               \
  do {                                                                                               \
    const SDL_Color got_ = (f).At(world);                                                            \
    EXPECT_TRUE(Near(got_, colour)) << "at (" << (world).x << "," << (world).y << "): " << Str(got_) \
                                    << " want " << Str(colour);                                      \
  } while (0)

// 108 x 192 pixels, 10 per world unit: the view is 10.8 x 19.2 units.
struct Stage : test::RenderFixture {
  UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>(engine), {Phase::Events});
  Stage() : RenderFixture(108, 192, 10.0f) {
    engine.log().set_stderrEnabled(false);
    ui.set_screenSize({108, 192});
  }
  // A screen-space canvas whose 1080 x 1920 area holds one flat image of `size` at its centre.
  Canvas& AddCanvas(const char* name, int layer, int order, Color color, Vec2 size) {
    Canvas& c = CreateCanvas(engine, name);
    c.sortingLayer = layer;
    c.sortingOrder = order;
    GameObject& o = CreateUiObject(engine, std::string(name) + "/Image", c.rectTransform());
    auto& rt = static_cast<RectTransform&>(o.transform());
    rt.SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    o.AddComponent<Image>().color = color;
    return c;
  }
  SpriteRenderer& AddWorld(const char* name, int order, float z) {
    GameObject& o = engine.CreateObject(name);
    o.transform().set_position({0, 0, z});
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = Solid(80, 160, kRed);  // 8 x 16 units at the origin
    sr.sortingOrder = order;
    return sr;
  }
};

TEST(CanvasLayer, UiCanvasDrawsAboveWorldRenderersOfAnyOrderDepthAndAge) {
  const struct {
    const char* name;
    int order;
    float z;
  } cases[] = {{"lowest order", INT_MIN, 0},
               {"just above the background", -99, 0},
               {"same order as the canvas", 10, 0},
               {"a tool's order", 35, 0},
               {"highest order", INT_MAX, 0},
               {"nearer the camera", INT_MAX, -9.0f},
               {"behind it", 0, 500.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    s.AddCanvas("BG", SortingLayer::Default, -100, Color{0, 0, 1, 1}, {1080, 1920});
    s.AddCanvas("UI", SortingLayer::UI, 10, Color{0, 1, 0, 1}, {400, 400});
    // Made after the canvases, so creation order would put it on top too.
    s.AddWorld("Car", c.order, c.z);
    s.engine.Frame();
    s.Draw();
    EXPECT_PIXEL(s, Vec2(0, 0), kGreen);  // the UI image covers the world
    // The world covers the background canvas unless it sorts below the background's -100.
    EXPECT_PIXEL(s, Vec2(3, 0), c.order < -100 ? kBlue : kRed);
    EXPECT_PIXEL(s, Vec2(0, 9), kBlue);  // the background where nothing else is
  }
}

TEST(CanvasLayer, CanvasesOnTheSameLayerKeepTheirOrderAndHitTestTopFirst) {
  Stage s;
  Canvas& low = s.AddCanvas("Panels", SortingLayer::UI, 10, Color{1, 0, 0, 1}, {600, 600});
  Canvas& high = s.AddCanvas("Notice", SortingLayer::UI, 60, Color{0, 1, 0, 1}, {300, 300});
  s.AddWorld("Car", INT_MAX, -9.0f);
  s.engine.Frame();
  s.Draw();
  EXPECT_PIXEL(s, Vec2(0, 0), kGreen);
  const std::vector<Canvas*> top = s.ui.CanvasesTopFirst();
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0], &high);
  EXPECT_EQ(top[1], &low);
}

}  // namespace
}  // namespace ls
