// The finger and the player's view of buttons, on a bare canvas: a tap is a press held about
// 0.1 s and a release, it clicks the button it lands on, and a button is offered only where a tap
// would reach it.
#include "autoplay/finger.hpp"

#include <gtest/gtest.h>

#include "autoplay/button_view.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"

namespace ls::autoplay {
namespace {

// The finger ticks first in the Events phase, as the player does, then the pointer and the UI.
struct FingerSystem : EngineSystem {
  FingerSystem(Engine& e) : finger(e), engine(e) {}
  void Tick(Phase) override {
    if (Pointer* p = engine.GetSystem<Pointer>()) finger.Tick(*p);
  }
  Finger finger;
  Engine& engine;
};

struct Board {
  Engine engine;
  FingerSystem& fs;
  Pointer& pointer;
  UiSystem& ui;
  Canvas& canvas;
  Board()
      : fs(engine.AddSystem(std::make_unique<FingerSystem>(engine), {Phase::Events})),
        pointer(engine.AddSystem(std::make_unique<Pointer>(engine), {Phase::Events})),
        ui(engine.AddSystem(std::make_unique<UiSystem>(engine), {Phase::Events})),
        canvas(CreateCanvas(engine, "Canvas")) {
    engine.log().set_stderrEnabled(false);
    engine.AddSystem(std::make_unique<Screen>(1080, 1920), {});
  }
  Button& MakeButton(const char* name, Vec2 at, Vec2 size = {300, 200}) {
    GameObject& o = CreateUiObject(engine, name, &canvas.transform());
    auto& rt = static_cast<RectTransform&>(o.transform());
    rt.set_sizeDelta(size);
    rt.set_anchoredPosition(at);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) engine.Frame();
  }
};

TEST(Finger, TapIsAPressHeldAboutATenthThenAReleaseAndClicksOnce) {
  Board b;
  Button& ok = b.MakeButton("ok", {0, 0});
  int clicks = 0;
  ok.onClick.AddListener([&] { ++clicks; });
  b.engine.Frame();
  b.fs.finger.Tap({540, 960}, 0.3);
  EXPECT_TRUE(b.fs.finger.busy());
  EXPECT_FALSE(b.fs.finger.down()) << "a tap ends with the finger up";
  EXPECT_FALSE(b.fs.finger.held());
  int pressFrame = -1, releaseFrame = -1;
  for (int f = 0; f < 60; ++f) {
    b.engine.Frame();
    if (b.pointer.GetUiButtonDown()) pressFrame = f;
    if (b.pointer.GetUiButtonUp()) releaseFrame = f;
  }
  ASSERT_GE(pressFrame, 0);
  ASSERT_GT(releaseFrame, pressFrame) << "press and release are never in one frame";
  const double held = (releaseFrame - pressFrame) / 60.0;
  EXPECT_GE(held, 0.06);
  EXPECT_LE(held, 0.16);
  EXPECT_NEAR(pressFrame / 60.0, 0.3, 2.0 / 60.0) << "the reaction delay comes first";
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b.fs.finger.busy());
  EXPECT_FALSE(b.fs.finger.down());
}

TEST(Finger, PressMoveReleaseAndStaysOnTheGlass) {
  Board b;
  Finger& f = b.fs.finger;
  f.Press({100, 100}, 0.0);
  EXPECT_TRUE(f.down()) << "a queued press counts as the finger going down";
  EXPECT_FALSE(f.held());
  b.engine.Frame();
  EXPECT_TRUE(f.held());
  EXPECT_TRUE(b.pointer.GetMouseButtonDown());
  f.MoveTo({-50, 5000});
  b.engine.Frame();
  EXPECT_EQ(b.pointer.mousePosition(), (Vec2{0, 1919})) << "clamped to the screen";
  f.Release(0.0);
  b.engine.Frame();
  EXPECT_TRUE(b.pointer.GetMouseButtonUp());
  EXPECT_FALSE(f.down());
  // Cancel lifts a finger that is down and drops what was queued.
  f.Press({10, 10}, 0.0);
  f.Tap({500, 500}, 1.0);
  b.engine.Frame();
  f.Cancel();
  b.engine.Frame();
  EXPECT_FALSE(b.pointer.GetMouseButton());
  b.Run(2.0);
  EXPECT_FALSE(f.busy());
  EXPECT_NE(b.pointer.mousePosition(), (Vec2{500, 500}));
}

TEST(ButtonView, OffersAButtonOnlyWhereATapWouldReachIt) {
  Board b;
  Button& ok = b.MakeButton("ok", {0, -300});
  b.engine.Frame();
  auto box = TappableBox(b.ui, ok);
  ASSERT_TRUE(box.has_value());
  EXPECT_NEAR(box->Center().x, 540.0f, 0.5f);
  EXPECT_NEAR(box->Center().y, 660.0f, 0.5f);
  EXPECT_NEAR(box->w, 300.0f, 0.5f);
  EXPECT_NEAR(box->h, 200.0f, 0.5f);

  ok.interactable = false;
  EXPECT_FALSE(TappableBox(b.ui, ok).has_value()) << "not interactable";
  ok.interactable = true;

  // A full-screen cover on a canvas drawn above (a screen transition) hides it.
  Canvas& top = CreateCanvas(b.engine, "Cover");
  top.sortingOrder = 10;
  GameObject& cover = CreateUiObject(b.engine, "cover", &top.transform());
  static_cast<RectTransform&>(cover.transform()).StretchToParent();
  cover.AddComponent<Image>();
  b.engine.Frame();
  EXPECT_TRUE(ScreenBoxOf(b.ui, ok).has_value());
  EXPECT_FALSE(TappableBox(b.ui, ok).has_value()) << "covered";
  cover.SetActive(false);
  b.engine.Frame();
  EXPECT_TRUE(TappableBox(b.ui, ok).has_value());

  // Scaled to nothing (a button still growing from 0) or off the screen.
  ok.transform().set_localScale({0, 0, 1});
  EXPECT_FALSE(TappableBox(b.ui, ok).has_value());
  ok.transform().set_localScale({1, 1, 1});
  static_cast<RectTransform&>(ok.transform()).set_anchoredPosition({0, -1500});
  EXPECT_FALSE(TappableBox(b.ui, ok).has_value()) << "slid below the screen";
  ok.gameObject().SetActive(false);
  EXPECT_FALSE(ScreenBoxOf(b.ui, ok).has_value());
}

}  // namespace
}  // namespace ls::autoplay
