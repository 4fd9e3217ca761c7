// The player's decisions per screen state, from hand-made screen states: what comes first, how
// the choice modes pick, and how a paid choice whose advert does not pay falls back to free.
#include "autoplay/policy.hpp"

#include <gtest/gtest.h>

#include "engine/core/random.hpp"

namespace ls::autoplay {
namespace {

// Only x differs between boxes; the tests tell decisions apart by kind, label or option, not by
// position.
ScreenBox Box(float x) { return {x, 100, 100, 100}; }

// One free option, index 0, and two paid ones, 1 and 2. A pick of 0 therefore means free and any
// other index means paid.
ScreenState WaterChoice() {
  ScreenState s;
  s.options = {{0, false, Box(0)}, {1, true, Box(200)}, {2, true, Box(400)}};
  return s;
}

// The option row stays in the state throughout, and the next button until it is reset near the
// end. Each block adds one thing that must win over them, then removes it before the following
// check. The review, collapse and done buttons are thus each tested against what lies beneath, not
// against one another.
TEST(Policy, DealsWithWhatCoversTheScreenFirst) {
  Random rnd(1);
  ScreenState s = WaterChoice();
  s.next = Box(600);
  s.advert = AdvertView{};
  Policy watch(Choices::Free, true);
  EXPECT_EQ(watch.Decide(s, 1, rnd).kind, Decision::Wait) << "an advert without its close button: watch";
  s.advert->close = Box(900);
  EXPECT_EQ(watch.Decide(s, 1, rnd).label, "advert close");
  // The close button is still showing here, so the rewarded flag alone turns the tap into a wait.
  s.advert->rewarded = true;
  EXPECT_EQ(watch.Decide(s, 1, rnd).kind, Decision::Wait) << "a rewarded advert is watched to its reward";
  s.advert->rewardGranted = true;
  EXPECT_EQ(watch.Decide(s, 1, rnd).label, "advert close");
  // Back to an unpaid rewarded advert, the state the watching policy has just waited on, so the
  // two policies differ only in their second argument.
  s.advert->rewardGranted = false;
  Policy impatient(Choices::Free, false);
  EXPECT_EQ(impatient.Decide(s, 1, rnd).label, "advert close") << "not watching: closed at once";

  s.advert.reset();
  s.reviewStar = Box(50);
  EXPECT_EQ(watch.Decide(s, 1, rnd).label, "review star 5");
  s.reviewStar.reset();
  s.reviewSubmit = Box(50);
  EXPECT_EQ(watch.Decide(s, 1, rnd).label, "review submit");
  s.reviewSubmit.reset();
  s.collapseClose = Box(70);
  EXPECT_EQ(watch.Decide(s, 1, rnd).label, "collapse close");
  s.collapseClose.reset();
  EXPECT_EQ(watch.Decide(s, 1, rnd).label, "next") << "next before the option row";
  s.next.reset();
  s.done = Box(800);
  EXPECT_EQ(watch.Decide(s, 1, rnd).label, "done") << "done confirms a pick loop before another pick";
}

TEST(Policy, ChoiceModesPickOptionsAndClaims) {
  struct Case {
    Choices choices;
    bool paidOption;
    const char* popup;
  };
  for (const Case& c : {Case{Choices::Free, false, "skip"}, Case{Choices::Paid, true, "claim"}}) {
    Random rnd(7);
    Policy p(c.choices, true);
    for (int round = 0; round < 20; ++round) {
      const Decision d = p.Decide(WaterChoice(), 1, rnd);
      ASSERT_EQ(d.kind, Decision::Tap);
      EXPECT_EQ(d.adPick, c.paidOption) << ChoicesName(c.choices);
      // The paid mode may take option 1 or 2, so the check asks only that it is not 0.
      EXPECT_EQ(d.option == 0, !c.paidOption);
      p.Decide(ScreenState{}, 1, rnd);  // the row goes away: the next one starts afresh
    }
    ScreenState pop;
    pop.newItemShowing = true;
    pop.claim = Box(0);
    pop.skip = Box(300);
    EXPECT_EQ(p.Decide(pop, 1, rnd).label, c.popup) << ChoicesName(c.choices);
  }
  // Mixed: both kinds over many rows, each row keeping its draw.
  Random rnd(3);
  // One policy serves all 40 rows, since the draw kept for a row lives in it; the empty state at
  // the end of each round ends that row.
  Policy mixed(Choices::Mixed, true);
  int paid = 0, free = 0;
  for (int round = 0; round < 40; ++round) {
    const Decision a = mixed.Decide(WaterChoice(), 1, rnd);
    const Decision b = mixed.Decide(WaterChoice(), 1, rnd);
    EXPECT_EQ(a.option, b.option) << "the same row gets the same pick until it is tapped";
    (a.adPick ? paid : free)++;
    mixed.Decide(ScreenState{}, 1, rnd);
  }
  // The two counters add up to 40, so any split from 6 and 34 to 34 and 6 passes.
  EXPECT_GT(paid, 5);
  EXPECT_GT(free, 5);
}

// Tapped tells the policy that its pick was pressed. Seeing the same row again, with no empty
// state between, then counts as a failed advert: two paid picks fail and the third decision is
// free. The popup has its own two tries on the same policy, claim, claim, then skip, although the
// row has already used up its tries.
TEST(Policy, PaidChoiceFallsBackToFreeWhenTheAdvertDoesNotPay) {
  Random rnd(1);
  Policy p(Choices::Paid, true);
  const ScreenState row = WaterChoice();
  for (int attempt = 0; attempt < 2; ++attempt) {
    const Decision d = p.Decide(row, 1, rnd);
    ASSERT_TRUE(d.adPick) << attempt;
    p.Tapped(d);  // ... and the row is still there: the advert did not pay
  }
  const Decision last = p.Decide(row, 1, rnd);
  EXPECT_FALSE(last.adPick);
  EXPECT_EQ(last.option, 0);

  ScreenState pop;
  pop.newItemShowing = true;
  pop.claim = Box(0);
  pop.skip = Box(300);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const Decision d = p.Decide(pop, 1, rnd);
    ASSERT_EQ(d.label, "claim");
    p.Tapped(d);
  }
  EXPECT_EQ(p.Decide(pop, 1, rnd).label, "skip");
}

TEST(Policy, StartsLevelsWhileAnyAreLeftAndPlaysTheExecutingStep) {
  Random rnd(1);
  Policy p(Choices::Free, true);
  ScreenState main;
  main.mainShowing = true;
  main.start = Box(500);
  // The second argument is the number of levels left: the same main screen starts a level with 2
  // and finishes with 0.
  EXPECT_EQ(p.Decide(main, 2, rnd).kind, Decision::StartLevel);
  EXPECT_EQ(p.Decide(main, 0, rnd).kind, Decision::Finished);
  ScreenState playing;
  playing.steps = {{"Wash", nullptr}};
  EXPECT_EQ(p.Decide(playing, 1, rnd).kind, Decision::Wait) << "no step executing: wait";
  // An index into steps, so 0 is the first step and must not be taken for "none executing".
  playing.executing = 0;
  EXPECT_EQ(p.Decide(playing, 1, rnd).kind, Decision::PlayStep);
}

}  // namespace
}  // namespace ls::autoplay
