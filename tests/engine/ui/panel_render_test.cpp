// Renders a gameplay-style panel headless and writes it to a PNG next to the test binary, so the
// look can be checked by eye (top bar, step bar with fills and a tick, a big rounded button with
// an outlined label, and an option row of three round buttons, two with an "AD" badge).
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <cstring>

#include "engine/render/render_backend.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/imgui_layer.hpp"
#include "engine/ui/text.hpp"
#include "ui_fixture.hpp"

namespace ls {
namespace {

std::string Asset(const std::string& rel) {
  const char* env = std::getenv("LIFTSHINE_ASSETS");
  return std::string(env != nullptr ? env : LIFTSHINE_SOURCE_ASSETS) + "/sprites/" + rel;
}

struct Panel : test::UiFixture {
  RenderSystem& rs = engine.AddSystem(std::make_unique<RenderSystem>(engine, MakeBackend()),
                                      {Phase::Render, Phase::Present});
  Canvas& canvas = CreateCanvas(engine, "Canvas");
  Button* start = nullptr;

  static std::unique_ptr<RenderBackend> MakeBackend() {
    std::string why;
    auto b = OffscreenBackend::Create(1080, 1920, &why);
    EXPECT_TRUE(b) << why;
    return b;
  }
  // UI sprites at their own pixel size: 100 pixels per unit, rasterised 1:1 for a 1080-wide screen.
  SpritePtr Load(const char* rel) {
    return LoadSpriteFile(rs.textures(), Asset(rel), 100.0f, {0.5f, 0.5f}, 1.0f);
  }
  SDL_Color Pixel(int x, int y) { return static_cast<OffscreenBackend&>(rs.backend()).PixelAt(x, y); }
  RectTransform& Rect(GameObject& o) { return static_cast<RectTransform&>(o.transform()); }
  GameObject& Node(const char* name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   Vec2 pivot = {0.5f, 0.5f}) {
    GameObject& o = CreateUiObject(engine, name, &parent);
    RectTransform& rt = Rect(o);
    rt.set_anchorMin(anchor);
    rt.set_anchorMax(anchor);
    rt.set_pivot(pivot);
    rt.set_sizeDelta(size);
    rt.set_anchoredPosition(pos);
    return o;
  }
  Image& Picture(const char* name, Transform& parent, const char* sprite, Vec2 anchor, Vec2 pos, Vec2 size,
                 SpriteBorder border = {}) {
    Image& img = Node(name, parent, anchor, pos, size).AddComponent<Image>();
    img.sprite = Load(sprite);
    img.border = border;
    if (!border.IsZero()) img.type = Image::Type::Sliced;
    img.preserveAspect = border.IsZero();
    return img;
  }
  Text& Label(const char* name, Transform& parent, const char* s, float size, Vec2 anchor, Vec2 pos,
              Vec2 box) {
    Text& t = Node(name, parent, anchor, pos, box).AddComponent<Text>();
    t.text = s;
    t.fontSize = size;
    return t;
  }

  Panel() {
    Transform& root = canvas.transform();
    GameObject& bgObj = CreateUiObject(engine, "bg", &root);
    Rect(bgObj).StretchToParent();
    bgObj.AddComponent<Image>().sprite = Load("bg/garage_1.svg");

    // Top bar: money on the left, settings on the right.
    Image& money = Picture("money", root, "ui/pill.svg", {0, 1}, {220, -100}, {360, 116}, {58, 58, 58, 58});
    Picture("coin", money.transform(), "ui/coin.svg", {0, 0.5f}, {60, 4}, {96, 96});
    Label("moneyTxt", money.transform(), "170", 60, {0.5f, 0.5f}, {40, 2}, {220, 100}).alignment =
        TextAnchor::MiddleCenter;
    Image& settings = Picture("settings", root, "ui/button_round.svg", {1, 1}, {-100, -100}, {140, 140});
    settings.gameObject().AddComponent<Button>();
    Picture("gear", settings.transform(), "ui/gear.svg", {0.5f, 0.5f}, {0, 6}, {84, 84});

    // Step bar: four slots with icons, a fill and a tick on the finished one.
    GameObject& steps = Node("stepHolder", root, {0.5f, 1}, {0, -380}, {920, 230});
    const char* icons[] = {"icons/step_hose.svg", "icons/step_foam.svg", "icons/step_rinse.svg",
                           "icons/water_1.svg"};
    const float fills[] = {1.0f, 0.6f, 0.0f, 0.0f};
    for (int k = 0; k < 4; ++k) {
      Image& slot = Picture("slot", steps.transform(), "ui/slot.svg", {0.5f, 0.5f},
                            {-345.0f + 230.0f * static_cast<float>(k), 0}, {210, 210});
      Picture("icon", slot.transform(), icons[k], {0.5f, 0.5f}, {0, 18}, {120, 120});
      GameObject& tick =
          Picture("check", slot.transform(), "ui/check.svg", {1, 1}, {-20, -20}, {80, 80}).gameObject();
      tick.SetActive(fills[k] >= 1.0f);
      Image& bar =
          Picture("bar", slot.transform(), "ui/bar_bg.svg", {0.5f, 0}, {0, 34}, {170, 36}, {18, 18, 18, 18});
      Image& fill = Picture("fill", bar.transform(), "ui/bar_fill.svg", {0.5f, 0.5f}, {0, 0}, {158, 26});
      fill.preserveAspect = false;
      fill.type = Image::Type::Filled;
      fill.fillMethod = Image::FillMethod::Horizontal;
      fill.fillAmount = fills[k];
    }
    Label("levelText", root, "Level 3", 72, {0.5f, 1}, {0, -560}, {700, 100});

    // The big rounded button with its label.
    Image& big =
        Picture("start", root, "ui/button_green.svg", {0.5f, 0.5f}, {0, -120}, {760, 210}, {90, 92, 90, 92});
    start = &big.gameObject().AddComponent<Button>();
    Label("label", big.transform(), "START", 84, {0.5f, 0.5f}, {0, 6}, {700, 180});

    // Option row: three round buttons; the locked ones carry the advert badge.
    GameObject& options = Node("optionHolder", root, {0.5f, 0}, {0, 150}, {1000, 300}, {0.5f, 0});
    const char* waters[] = {"icons/water_1.svg", "icons/water_2.svg", "icons/water_3.svg"};
    for (int k = 0; k < 3; ++k) {
      Image& b = Picture("option", options.transform(), "ui/button_round.svg", {0.5f, 0.5f},
                         {-320.0f + 320.0f * static_cast<float>(k), 0}, {270, 270});
      b.gameObject().AddComponent<Button>();
      Picture("icon", b.transform(), waters[k], {0.5f, 0.5f}, {0, 10}, {170, 170});
      Picture("ad", b.transform(), "ui/ad_badge.svg", {1, 1}, {-40, -30}, {120, 84})
          .gameObject()
          .SetActive(k > 0);
    }
    ui.LayoutAll();
  }
  // One engine frame draws the canvas through the render system, as the game does.
  void Draw() { engine.Frame(); }
};

TEST(PanelRender, LooksRightAndThePressedButtonDarkens) {
  Panel p;
  p.Draw();
  EXPECT_TRUE(p.rs.SaveScreenshot(LIFTSHINE_UI_PREVIEW_DIR "/ui_panel.png"));
  // The start button's face (screen centre, 120 below; sampled off the label) is the bright green.
  const int bx = 540 - 300, by = 960 + 120 + 40;
  const SDL_Color face = p.Pixel(bx, by);
  EXPECT_GT(face.g, 180);
  EXPECT_LT(face.r, 120);
  // The top-left corner of the sliced button stays round: its bounding corner shows the background.
  const SDL_Color corner = p.Pixel(540 - 380 + 4, 960 + 120 - 105 + 4);
  EXPECT_FALSE(corner.g > 180 && corner.r < 120);
  // Held down, the face darkens and the button shrinks about its centre.
  p.pointer.FeedPress({540, 960 - 120});
  p.engine.Frame();
  ASSERT_TRUE(p.start->isPressed());
  p.Draw();
  EXPECT_TRUE(p.rs.SaveScreenshot(LIFTSHINE_UI_PREVIEW_DIR "/ui_panel_pressed.png"));
  const SDL_Color pressed = p.Pixel(bx, by);
  EXPECT_LT(pressed.g, face.g);
  // The label's outline: dark pixels around the white glyphs inside the label's box.
  int dark = 0, white = 0;
  for (int x = 540 - 200; x < 540 + 200; ++x) {
    const SDL_Color c = p.Pixel(x, 960 + 120 - 6);
    if (c.r < 60 && c.g < 60 && c.b < 90) ++dark;
    if (c.r > 230 && c.g > 230 && c.b > 230) ++white;
  }
  EXPECT_GT(dark, 10);
  EXPECT_GT(white, 10);
}

}  // namespace
}  // namespace ls

namespace ls {
namespace {

// The debug overlay through the real renderer: a window with text and a button over the panel.
TEST(PanelRender, ImGuiOverlayDrawsOnTop) {
  Panel p;
  auto& layer = ImGuiLayer::Install(p.engine);
  GameObject& owner = p.engine.CreateObject("adsDebug");
  layer.AddDrawCallback(Handle<Object>(&owner), [&layer] {
    ImGui::SetNextWindowPos(ImVec2(60, 700));
    ImGui::SetNextWindowSize(ImVec2(520, 320));
    ImGui::SetNextWindowBgAlpha(1.0f);
    ImGui::Begin("Ads debug");
    layer.RichText("<b>Is Loading Interstitial:</b> False");
    layer.RichText("<b>Native Count:</b> 2");
    ImGui::Button("Show rewarded", ImVec2(300, 60));
    ImGui::End();
  });
  p.Draw();
  EXPECT_TRUE(p.rs.SaveScreenshot(LIFTSHINE_UI_PREVIEW_DIR "/ui_imgui.png"));
  // The window's lower part is all dark background: no holes where the panel shows through.
  int holes = 0;
  for (int y = 960; y < 1012; y += 4)
    for (int x = 70; x < 570; x += 4) {
      const SDL_Color bg = p.Pixel(x, y);
      if (bg.r > 60 || bg.g > 60) ++holes;
    }
  EXPECT_EQ(holes, 0);
  // Outside it, the panel as before.
  const SDL_Color out = p.Pixel(700, 960);
  EXPECT_GT(out.r + out.g + out.b, 200);
}

}  // namespace
}  // namespace ls
