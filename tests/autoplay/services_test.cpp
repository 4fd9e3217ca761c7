// The player and the service stand-ins' own screens, with the real stand-ins taking the
// pointer: a full-screen advert is closed once its close button shows (a rewarded one after its
// reward), and the rating dialog gets five stars and Submit — through the finger only.
#include <gtest/gtest.h>

#include "autoplay/auto_player.hpp"
#include "play_fixture.hpp"
#include "services/mediation/mediation.hpp"
#include "services/review/review.hpp"

namespace ls::autoplay {
namespace {

using testing::PlayFixture;

struct ServicesStage : PlayFixture {
  AutoPlayer* player = nullptr;
  services::Mediation* mediation = nullptr;
  services::Review* review = nullptr;
  explicit ServicesStage(services::AdsSettings ads = {}) {
    AutoplayOptions o;
    o.levels = 1;
    player = &AddAutoPlayer(engine, o);
    // The stage does nothing when the player finishes; each test decides for itself when it is
    // over.
    player->onDone = [](int) {};
    AddEngine();
    mediation =
        &engine.AddSystem(std::make_unique<services::Mediation>(engine, ads, 1080, 1920), {Phase::Messages});
    review = &engine.AddSystem(std::make_unique<services::Review>(engine, 1080, 1920), {Phase::Messages});
    mediation->InitializeSdk();
    // Sixty frames for the services to start up before a test loads anything.
    Run(1.0);
  }
  // Loads the advert, gives it up to 3 seconds to become ready, and shows it. False means it never
  // became ready or no overlay appeared.
  bool ShowAd(services::AdFormat f) {
    mediation->LoadAd(f, "unit");
    if (!RunUntil([&] { return mediation->IsAdReady(f, "unit"); }, 3.0)) return false;
    mediation->ShowAd(f, "unit");
    return mediation->overlay().has_value();
  }
};

TEST(AutoPlayerServices, ClosesAdvertsLikeAPerson) {
  struct Case {
    services::AdFormat format;
    double closeAfter, rewardedLength;
  };
  // The interstitial is held open by its close delay, the rewarded advert by its length, as its
  // close delay is 0. The accepted open times are therefore 3.0 to 4.5 and 4.0 to 5.5 seconds.
  for (const Case& c :
       {Case{services::AdFormat::Interstitial, 3.0, 5.0}, Case{services::AdFormat::Rewarded, 0.0, 4.0}}) {
    services::AdsSettings ads;
    ads.closeAfter = c.closeAfter;
    ads.rewardedLength = c.rewardedLength;
    ServicesStage st(ads);
    bool rewarded = false, hidden = false;
    st.mediation->Rewarded.OnAdReceivedRewardEvent.Add(
        [&](const std::string&, const services::AdInfo&) { rewarded = true; });
    auto& events =
        c.format == services::AdFormat::Rewarded ? st.mediation->Rewarded : st.mediation->Interstitial;
    // Attached before the advert is shown, and on the events of the format under test.
    events.OnAdHiddenEvent.Add([&](const std::string&, const services::AdInfo&) { hidden = true; });
    ASSERT_TRUE(st.ShowAd(c.format));
    // Unscaled time keeps the measured length independent of the game's time scale.
    const double shownAt = st.engine.time().unscaledTimeAsDouble();
    ASSERT_TRUE(st.RunUntil([&] { return hidden; }, 15.0)) << "the player closed the advert";
    const double open = st.engine.time().unscaledTimeAsDouble() - shownAt;
    const double wait = c.format == services::AdFormat::Rewarded ? c.rewardedLength : c.closeAfter;
    EXPECT_GE(open, wait) << "not before it could be closed / paid";
    EXPECT_LT(open, wait + 1.5) << "a reaction, not a long stare";
    EXPECT_EQ(rewarded, c.format == services::AdFormat::Rewarded);
    EXPECT_GE(st.player->finger().taps(), 1);
  }
}

TEST(AutoPlayerServices, RatesFiveStarsAndSubmits) {
  ServicesStage st;
  bool launched = false;
  // A value no successful launch gives: the empty string means success, so the test needs another
  // one for "callback not run yet".
  std::string launchError = "pending";
  st.review->RequestReviewFlow([&](std::optional<services::ReviewInfo> info, std::string) {
    // A failed assert leaves only this callback, not the test; launched then stays false and no
    // dialog is launched, so the wait below fails.
    ASSERT_TRUE(info.has_value());
    launched = true;
    st.review->LaunchReviewFlow(*info, [&](std::string error) { launchError = error; });
  });
  ASSERT_TRUE(st.RunUntil([&] { return st.review->dialog().has_value(); }, 5.0));
  ASSERT_TRUE(st.RunUntil([&] { return launchError != "pending"; }, 5.0)) << "the dialog was closed";
  EXPECT_TRUE(launched);
  EXPECT_EQ(launchError, "");
  EXPECT_EQ(st.review->lastRating(), 5);
  // An exact count: one stray or repeated tap on the dialog would fail it.
  EXPECT_EQ(st.player->finger().taps(), 2) << "a star, then Submit";
}

}  // namespace
}  // namespace ls::autoplay
