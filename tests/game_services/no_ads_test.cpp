/*
 * Steps a NoAdsToShow component through simulated time and checks how long its notice lives, how
 * alpha and position move while it fades, and that an unfilled rewarded request brings it up.
 * AddNotice builds an inactive template and the component that uses it. The tests then request the
 * notice and advance the engine with RunFor or Frame. Live notices are counted as children of the
 * component.
 */
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/UI/NoAdsToShow.hpp"
#include "game_services_fixture.hpp"

namespace ls::game {
namespace {

using testing::ServicesGame;

NoAdsToShow& AddNotice(ServicesGame& g) {
  GameObject& tmpl = g.engine.CreateObject("NoAdsNotice");
  GameObject& label = g.engine.CreateObject("Label", &tmpl.transform());
  label.UseTransform<RectTransform>();
  label.AddComponent<Text>();
  tmpl.SetActive(false);
  auto& n = g.engine.CreateObject("NoAdsToShow").AddComponent<NoAdsToShow>();
  n.noAdsPopupPrefab = Handle<GameObject>(tmpl);
  g.engine.Frame();
  return n;
}

int LiveNotices(const NoAdsToShow& n) { return static_cast<int>(n.transform().children().size()); }

TEST(NoAdsToShow, RequestedTwiceWithinASecondShowsOnceAndGoesTwoPointSixSecondsAfterTheSecond) {
  ServicesGame g;
  NoAdsToShow& n = AddNotice(g);
  n.ShowNoAdsPopup(2);
  g.RunFor(0.5);
  n.ShowNoAdsPopup(2);
  EXPECT_EQ(LiveNotices(n), 1);
  // The second request restarts the wait. The first alone would end at 2 + 0.6 = 2.6 s, which is
  // 2.1 s after the second, yet the notice must still be there 2.55 s after it.
  g.RunFor(2.55);
  EXPECT_TRUE(n.currentPopup.IsAlive());
  EXPECT_GT(n.canvasGroup->alpha, 0.0f);
  g.RunFor(0.1);
  EXPECT_FALSE(n.currentPopup.IsAlive());
  g.engine.Frame();
  EXPECT_EQ(LiveNotices(n), 0);
}

TEST(NoAdsToShow, FadesInRisingThenOutAndARequestWhileFadingOutComesBackFromWhereItIs) {
  ServicesGame g;
  NoAdsToShow& n = AddNotice(g);
  n.ShowNoAdsPopup(0);
  g.engine.Frame();
  EXPECT_FLOAT_EQ(n.rect->anchoredPosition().x, 0.0f);
  g.RunFor(0.3);
  EXPECT_NEAR(n.canvasGroup->alpha, 1.0f, 0.02f);
  EXPECT_NEAR(n.rect->anchoredPosition().y, 0.0f, 2.0f);
  g.RunFor(0.15);  // half way out
  // These mid-fade values are the floor for the checks below: a fade-in that restarted from zero
  // would fall under them.
  const float alpha = n.canvasGroup->alpha, y = n.rect->anchoredPosition().y;
  EXPECT_LT(alpha, 0.9f);
  EXPECT_LT(y, -5.0f);
  n.ShowNoAdsPopup(1);
  g.engine.Frame();
  g.engine.Frame();
  EXPECT_GE(n.canvasGroup->alpha, alpha);
  EXPECT_GE(n.rect->anchoredPosition().y, y);
  EXPECT_EQ(LiveNotices(n), 1);
}

TEST(NoAdsToShow, AutoHideZeroIsGoneAfterSixTenthsOfASecond) {
  ServicesGame g;
  NoAdsToShow& n = AddNotice(g);
  n.ShowNoAdsPopup(0);
  g.RunFor(0.55);
  EXPECT_TRUE(n.currentPopup.IsAlive());
  g.RunFor(0.1);
  EXPECT_FALSE(n.currentPopup.IsAlive());
}

TEST(NoAdsToShow, ARewardedRequestWithNothingReadyShowsTheNotice) {
  ServicesGame g(testing::Ads("rewarded.fill=0"));
  NoAdsToShow& n = AddNotice(g);
  g.StartAndInitialize();
  bool answered = false, value = true;
  // No frame runs between this call and the checks, so both the answer and the notice must come
  // within the call itself.
  g.ads->ShowRewarded([&](bool v) {
    answered = true;
    value = v;
    EXPECT_FALSE(n.currentPopup.IsAlive());  // the callback comes first
  });
  EXPECT_TRUE(answered);
  EXPECT_FALSE(value);
  EXPECT_TRUE(n.currentPopup.IsAlive());
}

}  // namespace
}  // namespace ls::game
