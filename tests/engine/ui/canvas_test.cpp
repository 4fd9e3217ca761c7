#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "ui_fixture.hpp"

namespace ls {
namespace {

using test::CameraView;
using test::RecordingTarget;
using test::ScreenRect;
using test::TopLeft;
using test::UiFixture;

Image& AddImage(Engine& e, const char* name, Transform& parent, Vec2 size, Color c = Color::White()) {
  GameObject& o = CreateUiObject(e, name, &parent);
  static_cast<RectTransform&>(o.transform()).set_sizeDelta(size);
  Image& img = o.AddComponent<Image>();
  img.color = c;
  return img;
}

TEST(Canvas, GroupAlphaMultipliesDownTheTree) {
  UiFixture f;
  Canvas& canvas = CreateCanvas(f.engine, "Canvas");
  GameObject& outer = CreateUiObject(f.engine, "outer", &canvas.transform());
  outer.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = CreateUiObject(f.engine, "inner", &outer.transform());
  auto& innerGroup = inner.AddComponent<CanvasGroup>();
  innerGroup.alpha = 0.5f;
  AddImage(f.engine, "a", outer.transform(), {10, 10}, {1, 1, 1, 0.8f});
  AddImage(f.engine, "b", inner.transform(), {10, 10}, {1, 0, 0, 0.8f});
  RecordingTarget target;
  RenderContext ctx{target, TopLeft(f.ui.view(), 1920), 1.0f};
  canvas.Draw(ctx);
  // `inner` was made before `a`, so its subtree draws first.
  ASSERT_EQ(target.calls.size(), 2u);
  EXPECT_FLOAT_EQ(target.calls[0].vertices[0].color.a, 0.2f);  // 0.8 x 0.5 x 0.5
  EXPECT_FLOAT_EQ(target.calls[0].vertices[0].color.g, 0.0f);
  EXPECT_FLOAT_EQ(target.calls[1].vertices[0].color.a, 0.4f);  // 0.8 x 0.5
  // A group that ignores its parents starts afresh; the context's alpha still applies.
  innerGroup.ignoreParentGroups = true;
  target.calls.clear();
  ctx.alpha = 0.5f;
  canvas.Draw(ctx);
  EXPECT_FLOAT_EQ(target.calls[0].vertices[0].color.a, 0.2f);  // 0.8 x 0.5 (own) x 0.5 (context)
  // Alpha 0 draws nothing; an inactive object and its subtree neither.
  outer.GetComponent<CanvasGroup>()->alpha = 0.0f;
  inner.SetActive(false);
  target.calls.clear();
  canvas.Draw(ctx);
  EXPECT_TRUE(target.calls.empty());
}

TEST(Canvas, DrawsInHierarchyOrderAndShowsThePressedLook) {
  UiFixture f;
  Canvas& canvas = CreateCanvas(f.engine, "Canvas");
  Image& back = AddImage(f.engine, "back", canvas.transform(), {400, 200});
  AddImage(f.engine, "front", canvas.transform(), {100, 100}, {0, 0, 1, 1});
  back.gameObject().AddComponent<Button>();
  back.transform().SetAsLastSibling();  // now drawn last
  RecordingTarget target;
  RenderContext ctx{target, TopLeft(f.ui.view(), 1920), 1.0f};
  canvas.Draw(ctx);
  ASSERT_EQ(target.calls.size(), 2u);
  EXPECT_FLOAT_EQ(target.calls[0].vertices[0].color.r, 0.0f);  // the blue one first
  const float width = target.calls[1].vertices[2].pos.x - target.calls[1].vertices[0].pos.x;
  EXPECT_NEAR(width, 400, 0.01f);
  // Held down: the button shrinks about its centre and darkens.
  f.pointer.FeedPress({540, 960});
  f.engine.Frame();
  target.calls.clear();
  canvas.Draw(ctx);
  const auto& v = target.calls[1].vertices;
  EXPECT_NEAR(v[2].pos.x - v[0].pos.x, 400 * 0.92f, 0.01f);
  EXPECT_NEAR((v[2].pos.x + v[0].pos.x) * 0.5f, 540, 0.01f);
  EXPECT_LT(v[0].color.r, 1.0f);
}

// Screen-space canvases follow the camera; world-space ones stay put in the world; switching
// keeps the on-screen placement at the moment of the switch.
TEST(Canvas, RenderModeSwitchWhileTheCameraZooms) {
  UiFixture f({1080, 2400});
  float size = 11.6667f;
  Vec2 centre{0, 0};
  f.ui.set_viewSource([&] { return CameraView(centre, size, {1080, 2400}); });
  Canvas& bg = CreateCanvas(f.engine, "BG");
  Image& pic = AddImage(f.engine, "bg", bg.transform(), {1080, 2400});
  auto& rt = *pic.rectTransform();
  f.ui.LayoutAll();
  const Rect full{0, 0, 1080, 2400};
  auto expectScreen = [&](Rect want, const char* what) {
    const Rect got = ScreenRect(f.ui, rt);
    EXPECT_NEAR(got.x, want.x, 0.05f) << what;
    EXPECT_NEAR(got.y, want.y, 0.05f) << what;
    EXPECT_NEAR(got.width, want.width, 0.05f) << what;
    EXPECT_NEAR(got.height, want.height, 0.05f) << what;
  };
  expectScreen(full, "screen space fills the screen");
  // The canvas sits in front of the camera, 10.5 world units across.
  EXPECT_NEAR(bg.transform().lossyScale().x * 1080, 10.5f, 1e-3f);
  EXPECT_NEAR(bg.transform().position().z, -10 + bg.planeDistance, 1e-4f);
  // Zooming while in screen space changes nothing on screen.
  size = 10;
  f.ui.LayoutAll();
  expectScreen(full, "screen space after zoom");
  // A step zooms in: the canvas turns world-space first and stays where it was...
  bg.set_renderMode(RenderMode::WorldSpace);
  f.ui.LayoutAll();
  expectScreen(full, "just switched");
  // ...then the zoom towards (1, 2) at half the size magnifies it about that point.
  size = 5;
  centre = {1, 2};
  f.ui.LayoutAll();
  const float ppu = 2400.0f / 10.0f;                                   // pixels per world unit at size 5
  const float halfW = 1080.0f / 2 / (2400.0f / 20.0f), halfH = 10.0f;  // world half extents at size 10
  expectScreen({540 + (-halfW - 1) * ppu, 1200 + (-halfH - 2) * ppu, 2 * halfW * ppu, 2 * halfH * ppu},
               "world space after zoom");
  // Back to screen space once the camera is home: full screen again, at once.
  size = 11.6667f;
  centre = {0, 0};
  bg.set_renderMode(RenderMode::ScreenSpaceCamera);
  expectScreen(full, "back to screen space");
}

// Drawing reads the layout and changes none of it: a half-size window shows the canvas at half
// the pixels, and a draw with a camera the UI does not know moves nothing the UI hit-tests with.
TEST(Canvas, DrawingReadsTheLayoutAndChangesNothing) {
  UiFixture f({1080, 1920});
  Canvas& canvas = CreateCanvas(f.engine, "Canvas");
  Image& img = AddImage(f.engine, "corner", canvas.transform(), {100, 100});
  auto& rt = *img.rectTransform();
  rt.set_anchorMin({0, 1});
  rt.set_anchorMax({0, 1});
  rt.set_pivot({0, 1});
  const Rect laidOut = f.ui.ScreenRectOf(rt);
  const Vec3 canvasAt = canvas.transform().localPosition();
  const Vec3 canvasScale = canvas.transform().localScale();

  RecordingTarget target;
  target.w = 540;
  target.h = 960;
  const UiView half{Affine2{0.5f, 0, 0, 0.5f, 0, 0} * f.ui.view().worldToScreen, -10.0f};
  RenderContext ctx{target, TopLeft(half, 960), 1.0f};
  canvas.Draw(ctx);
  ASSERT_EQ(target.calls.size(), 1u);
  const auto& v = target.calls[0].vertices;
  EXPECT_NEAR(v[1].pos.x, 0, 0.01f);  // top-left corner of the window
  EXPECT_NEAR(v[1].pos.y, 0, 0.01f);
  EXPECT_NEAR(v[3].pos.x, 50, 0.01f);
  EXPECT_NEAR(v[3].pos.y, 50, 0.01f);

  RenderContext elsewhere{target, TopLeft(CameraView({3, -1}, 9.333f, {540, 960}), 960), 1.0f};
  canvas.Draw(elsewhere);
  EXPECT_EQ(f.ui.ScreenRectOf(rt), laidOut);
  EXPECT_EQ(canvas.transform().localPosition(), canvasAt);
  EXPECT_EQ(canvas.transform().localScale(), canvasScale);
  EXPECT_TRUE(RectangleContainsScreenPoint(rt, {10, 1910}, f.ui.view().worldToScreen));
}

// A canvas that appears after the frame's Events layout (a scene load builds one late in the
// frame) is laid out before the Render phase, whether or not anything draws it.
TEST(Canvas, ACanvasMadeLateInTheFrameIsLaidOutBeforeRender) {
  struct SizeAtRender : EngineSystem {
    Handle<Canvas> canvas;
    Vec2 size;
    void Tick(Phase) override {
      if (Canvas* c = canvas.Get()) size = c->rectTransform()->rect().size();
    }
  };
  UiFixture f({1080, 2400});
  auto& probe = f.engine.AddSystem(std::make_unique<SizeAtRender>(), {Phase::Render});
  const int hook = f.engine.AddPhaseHook(Phase::Tweens, [&] {
    // As a scene builder does: the RectTransform first, then the canvas, no layout call.
    GameObject& obj = CreateUiObject(f.engine, "Late");
    probe.canvas = Handle<Canvas>(obj.AddComponent<Canvas>());
  });
  f.engine.Frame();
  f.engine.RemovePhaseHook(hook);
  ASSERT_TRUE(probe.canvas);
  EXPECT_FLOAT_EQ(probe.size.x, 1080.0f);
  EXPECT_FLOAT_EQ(probe.size.y, 2400.0f);
}

}  // namespace
}  // namespace ls

#include "engine/render/render_backend.hpp"
#include "engine/render/render_system.hpp"

namespace ls {
namespace {

// A renderable of another module (a UI skeleton, say) that records when it draws.
struct Probe : ComponentT<Probe, Renderable> {
  std::vector<std::string>* log = nullptr;
  float lastAlpha = -1;
  void Draw(RenderContext& ctx) override {
    log->push_back("probe");
    lastAlpha = ctx.alpha;
  }
};

TEST(Canvas, OtherRenderablesDrawInHierarchyOrderOnceAFrame) {
  test::UiFixture f;
  std::string why;
  auto& rs =
      f.engine.AddSystem(std::make_unique<RenderSystem>(f.engine, OffscreenBackend::Create(108, 192, &why)),
                         {Phase::Render, Phase::Present});
  Canvas& canvas = CreateCanvas(f.engine, "Canvas");
  AddImage(f.engine, "under", canvas.transform(), {10, 10});
  GameObject& holder = CreateUiObject(f.engine, "car", &canvas.transform());
  holder.AddComponent<CanvasGroup>().alpha = 0.5f;
  std::vector<std::string> log;
  Probe& probe = holder.AddComponent<Probe>();
  probe.log = &log;
  AddImage(f.engine, "over", canvas.transform(), {10, 10});
  f.engine.Frame();
  EXPECT_EQ(log.size(), 1u);  // drawn by the canvas only, not again by the render system
  EXPECT_FLOAT_EQ(probe.lastAlpha, 0.5f);
  // Between the two images: the canvas's item list puts it second.
  std::vector<CanvasItem> items;
  canvas.CollectItems(items);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].renderable, &probe);
  EXPECT_EQ(rs.drawList().size(), 1u);  // the canvas alone
}

}  // namespace
}  // namespace ls
