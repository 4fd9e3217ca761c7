// Presses on what the stand-ins show (a full-screen advert, the collapse advert, the rating
// dialog) reach only them: a game button under the advert's close button is not clicked, and a
// press next to the collapse advert still reaches the game.
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"
#include "game_services_fixture.hpp"
#include "services/review/review.hpp"

namespace ls::game {
namespace {

using services::AdFormat;
using testing::ServicesGame;

// The stand-ins with a game button covering the whole 1080x1920 screen under them.
struct ButtonUnderAdverts : ServicesGame {
  ButtonUnderAdverts() : ServicesGame(testing::Ads("inter.latency=0.1,init_latency=0.1")) {
    UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>(engine), {Phase::Events});
    ui.set_screenSize({1080, 1920});
    Canvas& canvas = CreateCanvas(engine, "Canvas");
    GameObject& o = CreateUiObject(engine, "Game button", &canvas.transform());
    static_cast<RectTransform&>(o.transform()).set_sizeDelta({1080, 1920});
    o.AddComponent<Image>();
    o.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
  }
  void ShowInterstitial() {
    svc.mediation->InitializeSdk();
    ASSERT_TRUE(RunUntil([this] { return svc.mediation->IsInitialized(); }));
    svc.mediation->LoadAd(AdFormat::Interstitial, "IN");
    ASSERT_TRUE(RunUntil([this] { return svc.mediation->IsAdReady(AdFormat::Interstitial, "IN"); }));
    svc.mediation->ShowAd(AdFormat::Interstitial, "IN");
    ASSERT_TRUE(RunUntil([this] { return svc.mediation->overlay().has_value(); }));
  }
  int clicks = 0;
};

TEST(PressBlocking, TheAdvertsCloseButtonClosesItWithoutClickingTheGameUnderIt) {
  ButtonUnderAdverts g;
  g.Tap({100, 100});
  ASSERT_EQ(g.clicks, 1) << "the game button works while nothing is shown";
  g.ShowInterstitial();
  // Taps on the advert before its close button shows: nothing reaches the game.
  g.Tap({540, 960});
  EXPECT_TRUE(g.svc.mediation->overlay());
  EXPECT_EQ(g.clicks, 1);
  // A held press on the advert: the game never sees it down, held or released.
  g.pointer->FeedPress({540, 500});
  g.engine.Frame();
  EXPECT_TRUE(g.pointer->GetRawMouseButton());
  EXPECT_FALSE(g.pointer->GetMouseButton());
  EXPECT_TRUE(g.pointer->pressCaptured());
  g.pointer->FeedRelease({540, 500});
  g.engine.Frame();
  EXPECT_EQ(g.clicks, 1);
  g.CloseOverlay();  // taps the close button; asserts the advert closed
  EXPECT_EQ(g.clicks, 1) << "the close tap reached the game button under it";
  g.Tap({100, 100});
  EXPECT_EQ(g.clicks, 2) << "presses reach the game again once the advert is gone";
}

TEST(PressBlocking, TheRatingDialogTakesEveryPress) {
  ButtonUnderAdverts g;
  auto* review = g.engine.GetSystem<services::Review>();
  ASSERT_NE(review, nullptr);
  std::optional<services::ReviewInfo> info;
  review->RequestReviewFlow([&](std::optional<services::ReviewInfo> i, std::string) { info = i; });
  ASSERT_TRUE(g.RunUntil([&] { return info.has_value(); }));
  review->LaunchReviewFlow(*info, [](std::string) {});
  ASSERT_TRUE(g.RunUntil([&] { return review->dialog().has_value(); }));
  g.Tap({5, 5});  // outside the panel, on the dimmed game
  EXPECT_EQ(g.clicks, 0);
  g.Tap(review->dialog()->notNow.Center());
  EXPECT_FALSE(review->dialog());
  EXPECT_EQ(g.clicks, 0);
  g.Tap({5, 5});
  EXPECT_EQ(g.clicks, 1);
}

}  // namespace
}  // namespace ls::game
