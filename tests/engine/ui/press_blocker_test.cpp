// Press blockers on the Pointer: a layer above the game takes the presses that start on it, for
// their whole gesture; the UI routes only the rest (and takes from those the ones on its buttons).
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "ui_fixture.hpp"

namespace ls {
namespace {

// A 400x400 button at the screen centre (540, 960) and a blocker that claims the top half of the
// screen while `covering` is on.
struct Blocked : test::UiFixture {
  Canvas& canvas = CreateCanvas(engine, "Canvas");
  int clicks = 0;
  bool covering = true;
  int blocker = 0;

  Blocked() {
    GameObject& o = CreateUiObject(engine, "button", &canvas.transform());
    static_cast<RectTransform&>(o.transform()).set_sizeDelta({400, 400});
    o.AddComponent<Image>();
    o.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
    blocker = pointer.AddPressBlocker([this](Vec2 at) { return covering && at.y > 960; });
  }
  void Tap(Vec2 p) {
    pointer.FeedPress(p);
    pointer.FeedRelease(p);
    engine.Frame();
  }
};

TEST(PressBlocker, APressOnTheBlockerNeverReachesTheUi) {
  Blocked b;
  b.Tap({540, 1000});  // on the button, inside the blocked half
  EXPECT_EQ(b.clicks, 0);
  EXPECT_TRUE(b.pointer.GetRawMouseButtonDown());
  EXPECT_TRUE(b.pointer.GetRawMouseButtonUp());
  EXPECT_FALSE(b.pointer.GetMouseButtonDown());
  EXPECT_FALSE(b.pointer.GetMouseButtonUp());
  b.Tap({540, 900});  // on the button, outside it
  EXPECT_EQ(b.clicks, 1);
  EXPECT_TRUE(b.pointer.GetUiButtonUp());
  EXPECT_FALSE(b.pointer.GetMouseButtonUp()) << "a tap on a button is the UI's alone";
  EXPECT_FALSE(b.pointer.pressCaptured());

  // A held press on the blocker: down, held and up all stay with it, though it slides off.
  b.pointer.FeedPress({540, 1000});
  b.engine.Frame();
  EXPECT_TRUE(b.pointer.pressCaptured());
  EXPECT_FALSE(b.pointer.GetMouseButton());
  EXPECT_FALSE(b.ui.pressedButton());
  b.pointer.FeedMove({540, 900});
  b.engine.Frame();
  b.pointer.FeedRelease({540, 900});
  b.engine.Frame();
  EXPECT_FALSE(b.pointer.GetMouseButtonUp());
  EXPECT_EQ(b.clicks, 1);

  b.pointer.RemovePressBlocker(b.blocker);
  b.Tap({540, 1000});
  EXPECT_EQ(b.clicks, 2);
}

TEST(PressBlocker, AGestureThatBeganBelowTheBlockerEndsThere) {
  Blocked b;
  b.covering = false;
  b.pointer.FeedPress({540, 1000});
  b.engine.Frame();
  EXPECT_TRUE(b.pointer.GetUiButton());
  b.covering = true;  // the layer opens while the finger is down
  b.pointer.FeedRelease({540, 1000});
  b.engine.Frame();
  EXPECT_TRUE(b.pointer.GetUiButtonUp());
  EXPECT_EQ(b.clicks, 1);
  // The next press asks again.
  b.Tap({540, 1000});
  EXPECT_EQ(b.clicks, 1);
}

}  // namespace
}  // namespace ls
