#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "ui_fixture.hpp"

namespace ls {
namespace {

using test::UiFixture;

// A canvas with two overlapping 400x400 buttons: `back` centred, `front` (a later sibling, so
// drawn on top) 200 px to the right. Screen centre is (540, 960).
struct TwoButtons : UiFixture {
  Canvas& canvas = CreateCanvas(engine, "Canvas");
  Button& back = MakeButton("back", {0, 0});
  Button& front = MakeButton("front", {200, 0});
  int backClicks = 0, frontClicks = 0;

  TwoButtons() {
    back.onClick.AddListener([this] { ++backClicks; });
    front.onClick.AddListener([this] { ++frontClicks; });
  }
  Button& MakeButton(const char* name, Vec2 at, Transform* parent = nullptr) {
    GameObject& o = CreateUiObject(engine, name, parent != nullptr ? parent : &canvas.transform());
    auto& rt = static_cast<RectTransform&>(o.transform());
    rt.set_sizeDelta({400, 400});
    rt.set_anchoredPosition(at);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }
  void Tap(Vec2 p) {
    pointer.FeedPress(p);
    pointer.FeedRelease(p);
    engine.Frame();
  }
};

TEST(UiEvents, TopmostTakesThePressAndOneFrameTapClicksOnce) {
  TwoButtons t;
  t.Tap({540 + 100, 960});  // the overlap
  EXPECT_EQ(t.frontClicks, 1);
  EXPECT_EQ(t.backClicks, 0);
  t.Tap({540 - 150, 960});  // only the back button
  EXPECT_EQ(t.backClicks, 1);
  EXPECT_EQ(t.frontClicks, 1);
  t.Tap({540, 1500});  // nothing
  EXPECT_EQ(t.backClicks + t.frontClicks, 2);
  EXPECT_FALSE(t.ui.IsPointerOverUI());
}

TEST(UiEvents, ReleaseMustComeOverTheSameButton) {
  TwoButtons t;
  // Press on the back button, slide onto the front one, release: neither clicks.
  t.pointer.FeedPress({540 - 150, 960});
  t.engine.Frame();
  EXPECT_TRUE(t.back.isPressed());
  t.pointer.FeedMove({540 + 300, 960});
  t.engine.Frame();
  EXPECT_FALSE(t.back.isPressed());  // the pressed look is off while the pointer is away
  t.pointer.FeedRelease({540 + 300, 960});
  t.engine.Frame();
  EXPECT_EQ(t.backClicks + t.frontClicks, 0);
  // Press outside, release over a button: no click either.
  t.pointer.FeedPress({540, 1500});
  t.engine.Frame();
  t.pointer.FeedRelease({540 - 150, 960});
  t.engine.Frame();
  EXPECT_EQ(t.backClicks + t.frontClicks, 0);
  // Leave and come back before releasing: that is a click.
  t.pointer.FeedPress({540 - 150, 960});
  t.engine.Frame();
  t.pointer.FeedMove({540, 1500});
  t.engine.Frame();
  t.pointer.FeedMove({540 - 150, 960});
  t.engine.Frame();
  EXPECT_TRUE(t.back.isPressed());
  t.pointer.FeedRelease({540 - 150, 960});
  t.engine.Frame();
  EXPECT_EQ(t.backClicks, 1);
  EXPECT_FALSE(t.back.isPressed());
}

TEST(UiEvents, BlockersAndPassThrough) {
  struct Case {
    const char* name;
    bool raycastTarget;  // of a full-screen cover on top
    bool groupBlocks;    // blocksRaycasts of a CanvasGroup on the cover
    int wantBackClicks;
    bool wantOverUI;
  };
  const Case cases[] = {
      {"cover blocks", true, true, 0, true},
      {"cover is not a target", false, true, 1, true},
      {"group lets rays through", true, false, 1, true},
  };
  for (const Case& c : cases) {
    TwoButtons t;
    GameObject& cover = CreateUiObject(t.engine, "cover", &t.canvas.transform());
    static_cast<RectTransform&>(cover.transform()).StretchToParent();
    cover.AddComponent<Image>().raycastTarget = c.raycastTarget;
    cover.AddComponent<CanvasGroup>().blocksRaycasts = c.groupBlocks;
    t.Tap({540 - 150, 960});
    EXPECT_EQ(t.backClicks, c.wantBackClicks) << c.name;
    // The button behind is UI too, so the press is over the UI in every case.
    EXPECT_EQ(t.ui.IsPointerOverUI({540 - 150, 960}), c.wantOverUI) << c.name;
  }
}

TEST(UiEvents, NotInteractableSwallowsThePressWithoutClicking) {
  TwoButtons t;
  t.front.interactable = false;
  t.Tap({540 + 100, 960});
  EXPECT_EQ(t.frontClicks + t.backClicks, 0);  // the back button does not get it either
  t.front.interactable = true;
  GameObject& holder = CreateUiObject(t.engine, "holder", &t.canvas.transform());
  auto& group = holder.AddComponent<CanvasGroup>();
  group.interactable = false;
  t.front.transform().SetParent(&holder.transform(), true);
  t.Tap({540 + 100, 960});
  EXPECT_EQ(t.frontClicks, 0);
  group.interactable = true;
  t.Tap({540 + 100, 960});
  EXPECT_EQ(t.frontClicks, 1);
}

TEST(UiEvents, InactiveButtonsAndHigherCanvasesAreRespected) {
  TwoButtons t;
  t.front.gameObject().SetActive(false);
  t.Tap({540 + 100, 960});
  EXPECT_EQ(t.backClicks, 1);
  // A popup canvas created earlier but sorted higher takes the press over the first canvas.
  Canvas& popup = CreateCanvas(t.engine, "Popup");
  popup.sortingOrder = 10;
  t.canvas.sortingOrder = 5;
  Button& ok = t.MakeButton("ok", {0, 0}, &popup.transform());
  int okClicks = 0;
  ok.onClick.AddListener([&] { ++okClicks; });
  t.Tap({540, 960});
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(t.backClicks, 1);
  popup.sortingOrder = 0;
  t.Tap({540, 960});
  EXPECT_EQ(t.backClicks, 2);
}

TEST(UiEvents, ListenersMayRewireTheButtonAndOwnedOnesDieWithTheirOwner) {
  TwoButtons t;
  // The option row replaces a button's handlers from inside a click.
  int second = 0;
  t.back.onClick.RemoveAllListeners();
  t.back.onClick.AddListener([&] {
    t.back.onClick.RemoveAllListeners();
    t.back.onClick.AddListener([&] { ++second; });
  });
  t.Tap({540 - 150, 960});
  EXPECT_EQ(second, 0);
  t.Tap({540 - 150, 960});
  EXPECT_EQ(second, 1);
  GameObject& owner = t.engine.CreateObject("owner");
  int owned = 0;
  t.front.onClick.AddListener(Handle<Object>(&owner), [&] { ++owned; });
  t.engine.Destroy(owner);
  t.engine.Frame();
  t.Tap({540 + 100, 960});
  EXPECT_EQ(owned, 0);
  EXPECT_EQ(t.frontClicks, 1);
}

}  // namespace
}  // namespace ls
