// A press belongs to one place: one that starts on a UI raycast target (a button, a popup's body
// or dim) is the UI's for its whole gesture, and the game's view of the Pointer never sees it;
// one that starts on the world is the game's to its end, wherever it is released.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui_fixture.hpp"

namespace ls {
namespace {
namespace press_ownership_test {

// A 200x200 button at (540, 1700) (a top-bar button), a 600x600 popup body with no button at the
// screen centre, and a caption (not a raycast target) at (540, 400) over the world.
struct Stage : test::UiFixture {
  Canvas& canvas = CreateCanvas(engine, "Canvas");
  int clicks = 0;
  // What the game's view showed, frame by frame.
  int gameDowns = 0, gameUps = 0, gameHeldFrames = 0;

  GameObject& Node(const char* name, Vec2 pos, Vec2 size) {
    GameObject& o = CreateUiObject(engine, name, &canvas.transform());
    auto& rt = static_cast<RectTransform&>(o.transform());
    rt.SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, pos, size);
    return o;
  }
  Stage() {
    GameObject& b = Node("button", {540, 1700}, {200, 200});
    b.AddComponent<Image>();
    b.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
    Node("popup", {540, 960}, {600, 600}).AddComponent<Image>();
    Node("caption", {540, 400}, {600, 100}).AddComponent<Text>().text = "Drag the hose";
    engine.Frame();
  }
  void Frame() {
    engine.Frame();
    gameDowns += pointer.GetMouseButtonDown() ? 1 : 0;
    gameUps += pointer.GetMouseButtonUp() ? 1 : 0;
    gameHeldFrames += pointer.GetMouseButton() ? 1 : 0;
  }
  // Press at a, three moves to b, release at b, one frame each.
  void Drag(Vec2 a, Vec2 b) {
    pointer.FeedPress(a);
    Frame();
    for (int i = 1; i <= 3; ++i) {
      pointer.FeedMove(a + (b - a) * (static_cast<float>(i) / 3.0f));
      Frame();
    }
    pointer.FeedRelease(b);
    Frame();
  }
};

TEST(PressOwnership, APressOnTheUiNeverReachesTheGameAndOneOnTheWorldStaysThere) {
  const Vec2 button{540, 1700}, popup{540, 960}, caption{540, 400}, world{200, 300};
  const struct {
    const char* name;
    Vec2 from, to;
    bool game;  // the game sees the gesture (down, held, up)
    int clicks;
  } cases[] = {
      {"tap on a button", button, button, false, 1},
      {"press on a popup's body, dragged onto the world", popup, world, false, 0},
      {"press on a button, slid off and released on the world", button, world, false, 0},
      {"press on the world, released on a button", world, button, true, 0},
      {"press on the world through a caption", caption, world, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    s.Drag(c.from, c.to);
    EXPECT_EQ(s.clicks, c.clicks);
    EXPECT_EQ(s.gameDowns, c.game ? 1 : 0);
    EXPECT_EQ(s.gameUps, c.game ? 1 : 0);
    EXPECT_EQ(s.gameHeldFrames, c.game ? 4 : 0);
    EXPECT_EQ(s.pointer.pressTakenByUi(), !c.game);
  }
}

TEST(PressOwnership, ATapOnAButtonInOneFrameIsTheUisAlone) {
  Stage s;
  s.pointer.FeedPress({540, 1700});
  s.pointer.FeedRelease({540, 1700});
  s.Frame();
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(s.gameDowns + s.gameUps, 0);
  EXPECT_TRUE(s.pointer.GetRawMouseButtonDown()) << "the raw view still has it";
}

// A finger lifted from the world and put down on a button within one frame: the game gets the
// release of its own gesture, the UI the new press.
TEST(PressOwnership, AWorldReleaseAndAUiPressInOneFrameGoEachToTheirOwner) {
  Stage s;
  s.pointer.FeedPress({200, 300});
  s.Frame();
  ASSERT_EQ(s.gameDowns, 1);
  s.pointer.FeedRelease({200, 300});
  s.pointer.FeedPress({540, 1700});
  s.Frame();
  EXPECT_EQ(s.gameUps, 1);
  EXPECT_EQ(s.gameDowns, 1);
  EXPECT_FALSE(s.pointer.GetMouseButton());
  s.pointer.FeedRelease({540, 1700});
  s.Frame();
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(s.gameUps, 1);
}

TEST(PressOwnership, AHiddenPopupNoLongerTakesPresses) {
  Stage s;
  s.canvas.transform().GetChild(1)->gameObject().SetActive(false);  // the popup closes
  s.Drag({540, 960}, {540, 900});
  EXPECT_EQ(s.gameDowns, 1);
  EXPECT_EQ(s.gameUps, 1);
}

}  // namespace press_ownership_test
}  // namespace
}  // namespace ls
