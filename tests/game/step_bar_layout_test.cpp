// Where the shipped step bar shows on each phone shape, read from what the canvas draws (each
// graphic's rect cut by the masks above it): never over the top bar, sliding in or out, and once
// shown clear of the coin counter and on the same part of the garage picture as on 9:16.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "shipped_game.hpp"

namespace ls::game {
namespace {

using testing::ShippedGame;
using testing::ShippedGameOptions;

// A box in logical screen pixels, y up (the UI view's orientation).
struct Box {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  void Add(Vec2 p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  void Add(const Box& b) {
    if (b.empty()) return;
    Add(Vec2{b.x0, b.y0});
    Add(Vec2{b.x1, b.y1});
  }
};

bool Below(const Transform& t, const Transform& root) {
  for (const Transform* p = &t; p != nullptr; p = p->parent())
    if (p == &root) return true;
  return false;
}

Box ScreenBox(const RectTransform& rt, const Affine2& worldToScreen) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  Box b;
  for (const Vec3& p : c) b.Add(worldToScreen.Apply(Vec2{p.x, p.y}));
  return b;
}

struct Shape {
  ShippedGame& game;
  UiSystem& ui;
  Canvas& canvas;
  GameplayPanel& panel;
  const RectTransform& topBar;
  const RectTransform& coins;

  Affine2 toScreen() const { return ui.view().worldToScreen; }

  // The part of the step bar's slots the canvas draws this frame (empty when none shows).
  Box VisibleSlots() const {
    ui.LayoutAll();
    std::vector<CanvasItem> items;
    canvas.CollectItems(items);
    Box all;
    for (const CanvasItem& it : items) {
      if (it.graphic == nullptr || !Below(it.graphic->transform(), *panel.stepHolder)) continue;
      const auto* rt = dynamic_cast<const RectTransform*>(&it.graphic->transform());
      if (rt == nullptr) continue;
      Box b = ScreenBox(*rt, toScreen());
      if (it.clipped) {
        Box clip;
        clip.Add(toScreen().Apply(it.clipMin));
        clip.Add(toScreen().Apply(it.clipMax));
        b = {std::max(b.x0, clip.x0), std::max(b.y0, clip.y0), std::min(b.x1, clip.x1),
             std::min(b.y1, clip.y1)};
      }
      all.Add(b);
    }
    return all;
  }
};

TEST(StepBarLayout, ClearOfTheTopBarAndOnTheGarageDoorOnEveryShape) {
  // Logical screen pixels are canvas units here: every shape is 1080 wide and the canvas matches it.
  const float kGap = 60.0f;       // between the shown slots and the coin counter, at least
  std::optional<float> below916;  // the slots' top under the background's 9:16 middle, on 9:16
  for (const int height : {1920, 2400, 2520}) {
    SCOPED_TRACE(::testing::Message() << "1080x" << height);
    ShippedGameOptions o;
    o.height = height;
    ShippedGame game(o);
    ASSERT_TRUE(game.installed);
    UiSystem* ui = game.engine.GetSystem<UiSystem>();
    GameObject* canvasObj = game.engine.Find("UICanvas");
    GameObject* topBar = game.engine.Find("TopBar");
    GameObject* coins = game.engine.Find("MoneyPill");
    ASSERT_TRUE(ui && canvasObj && topBar && coins);
    Shape s{game,
            *ui,
            *canvasObj->GetComponent<Canvas>(),
            game.panel(),
            *dynamic_cast<const RectTransform*>(&topBar->transform()),
            *dynamic_cast<const RectTransform*>(&coins->transform())};
    s.panel.Show();
    BGController::Instance->SetBG(1);
    game.Run(0.6);

    // Sliding in and out, no drawn part of a slot rises above the top bar's lower edge.
    const std::vector<SpriteRef> icons(4);
    int seen = 0;
    for (const bool show : {true, false}) {
      if (show)
        s.panel.ToggleSteps(true, &icons);
      else
        s.panel.ToggleSteps(false, nullptr);
      float over = -1e30f;  // how far the highest drawn slot pixel rose above that edge
      for (int frame = 0; frame < 40; ++frame) {
        game.Run(1.0 / 60.0);
        const Box v = s.VisibleSlots();
        if (v.empty()) continue;
        ++seen;
        over = std::max(over, v.y1 - ScreenBox(s.topBar, s.toScreen()).y0);
      }
      EXPECT_LE(over, 0.5f) << (show ? "sliding in" : "sliding out") << ": slots drawn over the top bar";
      if (show) {
        // Shown: all four slots whole, well clear of the coin counter.
        const Box v = s.VisibleSlots();
        const Box pill = ScreenBox(s.coins, s.toScreen());
        EXPECT_NEAR(v.x1 - v.x0, 860.0f, 1.0f) << "the four slots are drawn whole";
        EXPECT_NEAR(v.y1 - v.y0, 200.0f, 1.0f);
        EXPECT_GE(pill.y0 - v.y1, kGap) << "the slots keep clear of the coin counter";
        // The background is centred; its 9:16 middle (1920 units) is what the layout was made on.
        const Box bg = ScreenBox(
            *dynamic_cast<const RectTransform*>(&BGController::Instance->bg->transform()), s.toScreen());
        const float middleTop = (bg.y0 + bg.y1) * 0.5f + 960.0f;
        if (!below916) below916 = middleTop - v.y1;
        EXPECT_NEAR(middleTop - v.y1, *below916, 0.5f) << "the slots sit on the same part of the picture";
        game.Run(0.4);
      }
    }
    EXPECT_GT(seen, 20) << "the slide was seen";
    EXPECT_TRUE(s.VisibleSlots().empty()) << "slid out, nothing shows";
  }
  EXPECT_NEAR(*below916, 280.0f, 0.5f) << "on 9:16 the slots start 280 below the top";
}

}  // namespace
}  // namespace ls::game
