/*
 * Checks how a Sequence lays tweens, intervals and callbacks on one timeline and plays them
 * through loops, nesting, completion, kills and destroyed targets. Tests build tweens on the
 * fixture's transform, hand them to a Sequence, advance time with Run (a number of kStep ticks) or
 * BigFrame (one tick of a given length), then read positions and counters. A tick of Run is 0.25
 * s, and the checked moments fall on whole ticks. A Sequence that has finished must not be reached
 * through its reference, so tests that look later keep its id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.hpp"

namespace ls::test {
namespace {

using SequenceTest = TweenWorld;

struct PlaceCase {
  const char* what;
  int build;       // which layout below
  float bStart;    // where B (y 0 -> 1 over 1 s, linear) lands on the timeline
  float duration;  // of the whole Sequence
};

// Finds where B starts by watching y: it must still be exactly 0 at bStart and 0.5 two ticks
// later, as B is linear over 1 s. The 20 ticks after that outlast the longest layout.
TEST_F(SequenceTest, PlacementTable) {
  const PlaceCase cases[] = {
      {"Join after AppendInterval joins at the interval's start", 0, 1.0f, 2.0f},
      {"Join joins the previous Append", 1, 0.0f, 1.0f},
      {"Append goes to the end", 2, 1.0f, 2.0f},
      {"Insert is absolute", 3, 0.5f, 1.5f},
      {"a nested delay becomes part of the place", 4, 1.5f, 2.5f},
      {"PrependInterval shifts everything", 5, 1.5f, 2.5f},
      {"SetDelay on a Sequence prepends an interval", 6, 1.25f, 2.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before left x and y at 1; without this reset the moves to 1 would have no distance
    // to cover.
    tr.set_position({});
    auto& a = Tweens::DOMoveX(tr, 1.0f, 1.0f).SetEase(Ease::Linear);
    auto& b = Tweens::DOMoveY(tr, 1.0f, 1.0f).SetEase(Ease::Linear);
    Sequence& s = Tweens::Sequence(e, &go);
    switch (c.build) {
      case 0:
        // A takes 0 to 1 s and the interval 1 to 2 s. Join uses the start of the last appended
        // item, here the interval, so B also runs from 1 to 2 s.
        s.Append(a).AppendInterval(1.0f).Join(b);
        break;
      case 1:
        s.Append(a).Join(b);
        break;
      case 2:
        s.Append(a).Append(b);
        break;
      case 3:
        // B runs from 0.5 to 1.5 s and overlaps A; the duration follows the latest end, not the
        // sum.
        s.Append(a).Insert(0.5f, b);
        break;
      case 4:
        // A ends at 1 s and B's own delay adds 0.5 s, so B moves from 1.5 to 2.5 s.
        s.Append(a).Append(b.SetDelay(0.5f));
        break;
      case 5:
        s.Append(a).Append(b).PrependInterval(0.5f);
        break;
      case 6:
        // The delay counts in Duration(): 0.25 + 1 + 1 = 2.25 s.
        s.Append(a).Append(b).SetDelay(0.25f);
        break;
    }
    EXPECT_FLOAT_EQ(s.Duration(), c.duration);
    // The starts in the table are multiples of the tick, so the cast drops nothing: 1.25 s is 5
    // ticks.
    const int before = static_cast<int>(static_cast<double>(c.bStart) / kStep);
    Run(before);
    EXPECT_EQ(tr.position().y, 0.0f);
    Run(2);
    EXPECT_FLOAT_EQ(tr.position().y, 0.5f);
    Run(20);
    EXPECT_EQ(tr.position(), Vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(m.LiveCount(), 0u);
  }
}

TEST_F(SequenceTest, NestedTweensReadStartValuesWhenReachedAndKeepTheirEases) {
  Sequence& s = Tweens::Sequence(e, &go);
  // Both tweens are built while x is 0. Had the second read its start then, x would be 3 * 0.75 =
  // 2.25 at the check instead of 2.5.
  s.Append(Tweens::DOMoveX(tr, 1.0f, 1.0f).SetEase(Ease::Linear)).Append(Tweens::DOMoveX(tr, 3.0f, 1.0f));
  // The Sequence itself defaults to Linear, so the nested eases are not warped a second time.
  EXPECT_EQ(s.ease(), Ease::Linear);
  Run(6);  // 0.5 s into the second: default OutQuad from 1 (where the first left x) to 3
  EXPECT_FLOAT_EQ(tr.position().x, 1.0f + 2.0f * 0.75f);
}

TEST_F(SequenceTest, OwnEaseWarpsTheTimeline) {
  Tweens::Sequence(e, &go)
      .Append(Tweens::DOMoveX(tr, 1.0f, 1.0f).SetEase(Ease::Linear))
      .SetEase(Ease::InQuad);
  // Half of the 1 s timeline eased by InQuad is 0.5 * 0.5 = 0.25, and the linear nested tween
  // shows that position directly.
  Run(2);
  EXPECT_FLOAT_EQ(tr.position().x, 0.25f);
}

TEST_F(SequenceTest, CallbacksInOrderAndCompleteSkipsInsertedOnes) {
  struct Case {
    bool killWithComplete;
    std::vector<std::string> events;
  };
  // Played through, the callback at 1.5 s falls between the ends of A (1 s) and B (2 s).
  // Kill(true) at 0.25 s skips it and the step callback, but the completions of the nested tweens
  // and of the Sequence still fire, before OnKill.
  const Case cases[] = {
      {false, {"a done", "cb@1.5", "b done", "seq step", "seq done", "seq kill"}},
      {true, {"a done", "b done", "seq done", "seq kill"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.killWithComplete);
    tr.set_position({});
    std::vector<std::string> ev;
    auto& a = Tweens::DOMoveX(tr, 1.0f, 1.0f).OnComplete([&] { ev.push_back("a done"); });
    auto& b = Tweens::DOMoveY(tr, 1.0f, 2.0f).OnComplete([&] { ev.push_back("b done"); });
    Sequence& s = Tweens::Sequence(e, &go)
                      .Append(a)
                      .Join(b)
                      .InsertCallback(1.5f, [&] { ev.push_back("cb@1.5"); })
                      .OnStepComplete([&] { ev.push_back("seq step"); })
                      .OnComplete([&] { ev.push_back("seq done"); })
                      .OnKill([&] { ev.push_back("seq kill"); });
    Run(1);
    if (c.killWithComplete) {
      s.Kill(true);
      EXPECT_EQ(tr.position(), Vec3(1.0f, 1.0f, 0.0f));  // every nested tween at its end
    }
    // Three more seconds outlast the 2 s timeline. In the killed case they show that no event
    // comes late or twice.
    Run(12);
    EXPECT_EQ(ev, c.events);
    EXPECT_EQ(m.LiveCount(), 0u);
  }
}

TEST_F(SequenceTest, CompletingSkipsNestedStepCallbacks) {
  int nestedSteps = 0, nestedCompletes = 0;
  Sequence& s = Tweens::Sequence(e, &go).Append(Tweens::DOMoveX(tr, 1.0f, 1.0f)
                                                    .SetLoops(3, LoopType::Yoyo)
                                                    .OnStepComplete([&] { ++nestedSteps; })
                                                    .OnComplete([&] { ++nestedCompletes; }));
  Run(1);
  // The nested tween jumps to the end of its third yoyo cycle. An odd count ends at the far side,
  // so x is 1, and the skipped cycle ends are not reported as steps.
  s.Kill(true);
  EXPECT_EQ(tr.position().x, 1.0f);
  EXPECT_EQ(nestedSteps, 0);
  EXPECT_EQ(nestedCompletes, 1);
}

TEST_F(SequenceTest, KillFalseStopsNestedTweensWithoutOnComplete) {
  int completes = 0, nestedKills = 0;
  Sequence& s =
      Tweens::Sequence(e)
          .Append(Tweens::DOMoveX(tr, 1.0f, 1.0f).SetEase(Ease::Linear).OnKill([&] { ++nestedKills; }))
          .OnComplete([&] { ++completes; });
  Run(2);
  // Kill() without an argument does not complete: x stays at the 0.5 reached after two ticks,
  // while the nested OnKill still fires.
  s.Kill();
  Run(4);
  EXPECT_EQ(tr.position().x, 0.5f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(nestedKills, 1);
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
  struct Case {
    LoopType type;
    double at;
    Vec3 pos;
  };
  // One cycle lasts 2 s. Yoyo at 2.5 s is 0.5 s into the way back, which is timeline position 1.5:
  // x is 1 and y 0.5. Restart at 2.5 s is at position 0.5 of a fresh pass, so y must be back at 0.
  const Case cases[] = {
      {LoopType::Yoyo, 1.5, {1.0f, 0.5f, 0}},    {LoopType::Yoyo, 2.5, {1.0f, 0.5f, 0}},
      {LoopType::Yoyo, 3.5, {0.5f, 0.0f, 0}},    {LoopType::Yoyo, 4.0, {0.0f, 0.0f, 0}},
      {LoopType::Restart, 2.5, {0.5f, 0.0f, 0}}, {LoopType::Restart, 4.0, {1.0f, 1.0f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " at " << c.at);
    tr.set_position({});
    int steps = 0, completes = 0;
    const TweenId id = Tweens::Sequence(e, &go)
                           .Append(Tweens::DOMoveX(tr, 1.0f, 1.0f).SetEase(Ease::Linear))
                           .Append(Tweens::DOMoveY(tr, 1.0f, 1.0f).SetEase(Ease::Linear))
                           .SetLoops(2, c.type)
                           .OnStepComplete([&] { ++steps; })
                           .OnComplete([&] { ++completes; })
                           .id();
    Run(static_cast<int>(c.at / kStep));
    EXPECT_FLOAT_EQ(tr.position().x, c.pos.x);
    EXPECT_FLOAT_EQ(tr.position().y, c.pos.y);
    // A step is counted at 2 s and at 4 s, the last one together with completion.
    EXPECT_EQ(steps, c.at >= 4.0 ? 2 : (c.at >= 2.0 ? 1 : 0));
    EXPECT_EQ(completes, c.at >= 4.0 ? 1 : 0);
    Tweens::Kill(e, id);  // the reference is stale once it finished: ids are safe
  }
}

TEST_F(SequenceTest, YoyoSequenceOfTwoMovesRocksAndEndsOnTheLastMove) {
  // The trowel's rocking: down 0.4, up 0.4 past the start, three yoyo cycles.
  tr.set_position({0, 2, 0});
  int completes = 0;
  Tweens::Sequence(e, &go)
      .Append(Tweens::DOMoveY(tr, 1.6f, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::DOMoveY(tr, 2.4f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(3, LoopType::Yoyo)
      .OnComplete([&] { ++completes; });
  // One value per tick. The second move starts where the first ended, so its midpoint is (1.6 +
  // 2.4) / 2 = 2.0. Going back, the first move returns to its own start of 2.0.
  const float expect[] = {1.8f, 1.6f, 2.0f, 2.4f,   // forward
                          2.0f, 1.6f, 1.8f, 2.0f,   // backward, back to the start
                          1.8f, 1.6f, 2.0f, 2.4f};  // forward again
  for (float y : expect) {
    Run(1);
    EXPECT_NEAR(tr.position().y, y, 1e-5f);
  }
  EXPECT_EQ(tr.position().y, 2.4f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(m.LiveCount(), 0u);
}

TEST_F(SequenceTest, NestedLoopsTakeTheirFullLengthOnTheTimeline) {
  int nestedCompletes = 0;
  auto& b = Tweens::DOMoveY(tr, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    ++nestedCompletes;
  });
  // The nested tween counts with both its loops, 2 * 1 s, and a callback takes no time, so the
  // duration stays 2 s.
  Sequence& s = Tweens::Sequence(e, &go).Append(b).AppendCallback([] {});
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Run(6);
  EXPECT_FLOAT_EQ(tr.position().y, 0.5f);  // on the way back
  Run(2);
  EXPECT_EQ(tr.position().y, 0.0f);
  EXPECT_EQ(nestedCompletes, 1);
  // An endless nested loop is clamped to INT_MAX cycles: the Sequence runs "for ever".
  Sequence& endless = Tweens::Sequence(e).Append(Tweens::DOMoveX(tr, 1.0f, 1.0f).SetLoops(-1));
  // INT_MAX cycles of 1 s are about 2.1e9 s.
  EXPECT_GT(endless.Duration(), 1e9f);
  Run(40);
  EXPECT_TRUE(endless.IsActive());
  // It would not end by itself within the test, so it is stopped by hand.
  endless.Kill();
}

TEST_F(SequenceTest, EveryCallbackFiresOncePerCycleWhetherTicksLandOnCycleEndsOrNot) {
  struct Case {
    LoopType type;
    double frame;  // seconds per tick: 0.25 lands exactly on every cycle end, 0.3 and 0.7 do not
  };
  const Case cases[] = {{LoopType::Restart, 0.25}, {LoopType::Restart, 0.3}, {LoopType::Restart, 0.7},
                        {LoopType::Restart, 2.5},  {LoopType::Yoyo, 0.25},   {LoopType::Yoyo, 0.3},
                        {LoopType::Yoyo, 0.7},     {LoopType::Yoyo, 2.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " ticks of " << c.frame);
    tr.set_position({});
    int atStart = 0, atEnd = 0, nested = 0, steps = 0;
    Tweens::Sequence(e, &go)
        .InsertCallback(0.0f, [&] { ++atStart; })
        .Append(Tweens::DOMoveX(tr, 1.0f, 1.0f).OnComplete([&] { ++nested; }))
        .AppendCallback([&] { ++atEnd; })
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; });
    // Twenty ticks cover at least 5 s, more than the three 1 s cycles need. With 2.5 s ticks the
    // first one crosses two cycle ends at once, and neither may lose its callbacks.
    for (int i = 0; i < 20; ++i) BigFrame(c.frame);
    EXPECT_EQ(steps, 3);
    if (c.type == LoopType::Restart) {
      EXPECT_EQ(atStart, 3);
      EXPECT_EQ(atEnd, 3);
      EXPECT_EQ(nested, 3);
    } else {
      // Forward, backward, forward: each end is passed twice (a turning point counts once).
      EXPECT_EQ(atStart, 2);
      // In yoyo the start is met at 0 s and at the turn at 2 s, the end at the turn at 1 s and
      // again at 3 s.
      EXPECT_EQ(atEnd, 2);
      EXPECT_EQ(nested, 2);
    }
    EXPECT_EQ(tr.position().x, 1.0f);
    EXPECT_EQ(m.LiveCount(), 0u);
  }
}

// The inner callback sits at 0.25 + 0.5 = 0.75 s of a 1.25 s parent cycle, away from both ends.
// Each pass therefore crosses it once, backward as well as forward, and the expected count equals
// the loops. A 2.5 s tick covers exactly two cycles.
TEST_F(SequenceTest, NestedSequenceCallbacksFireOncePerPassOfTheParent) {
  struct Case {
    LoopType type;
    int loops;
    double frame;
    int fires;
  };
  const Case cases[] = {{LoopType::Restart, 3, 0.25, 3},
                        {LoopType::Restart, 3, 0.3, 3},
                        {LoopType::Yoyo, 2, 0.25, 2},
                        {LoopType::Yoyo, 3, 0.3, 3},
                        {LoopType::Yoyo, 3, 2.5, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(c.type) << " x" << c.loops << " ticks of " << c.frame);
    int fires = 0;
    Sequence& inner =
        Tweens::Sequence(e).AppendInterval(0.5f).AppendCallback([&] { ++fires; }).AppendInterval(0.5f);
    Tweens::Sequence(e).AppendInterval(0.25f).Append(inner).SetLoops(c.loops, c.type);
    for (int i = 0; i < 30; ++i) BigFrame(c.frame);
    EXPECT_EQ(fires, c.fires);
    EXPECT_EQ(m.LiveCount(), 0u);
  }
}

TEST_F(SequenceTest, CompleteJumpsToTheFinalStateOfAllCycles) {
  struct Case {
    int loops;
    LoopType type;
    double at;  // when Kill(true) comes
    Vec3 end;
  };
  // The end depends on the loop count and type, not on when the kill comes: an even yoyo count
  // ends at the start, while an odd count or Restart ends at the far side. In the first row y has
  // not even begun to move.
  const Case cases[] = {{2, LoopType::Yoyo, 0.5, {0, 0, 0}},
                        {3, LoopType::Yoyo, 2.5, {1, 1, 0}},
                        {2, LoopType::Yoyo, 2.5, {0, 0, 0}},
                        {2, LoopType::Restart, 2.5, {1, 1, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.loops << " " << static_cast<int>(c.type) << " at " << c.at);
    tr.set_position({});
    int completes = 0;
    Sequence& s = Tweens::Sequence(e, &go)
                      .Append(Tweens::DOMoveX(tr, 1.0f, 1.0f))
                      .Append(Tweens::DOMoveY(tr, 1.0f, 1.0f))
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completes; });
    Run(static_cast<int>(c.at / kStep));
    s.Kill(true);
    EXPECT_EQ(tr.position(), c.end);
    EXPECT_EQ(completes, 1);
    // Further ticks must not move the object again after the jump.
    Run(2);
    EXPECT_EQ(tr.position(), c.end);
  }
}

TEST_F(SequenceTest, DeadNestedTargetDropsOnlyThatTween) {
  GameObject& other = e.CreateObject("other");
  int droppedKills = 0, completes = 0;
  Tweens::Sequence(e, &go)
      .Append(Tweens::DOMoveX(tr, 1.0f, 1.0f).SetEase(Ease::Linear))
      .Join(Tweens::DOMoveX(other.transform(), 1.0f, 1.0f).OnKill([&] { ++droppedKills; }))
      .Append(Tweens::DOMoveY(tr, 1.0f, 1.0f).SetEase(Ease::Linear))
      .OnComplete([&] { ++completes; });
  Run(1);
  // The joined tween loses its target a quarter of the way through. It is dropped with its OnKill,
  // while the other two still play to their ends and the Sequence completes.
  e.Destroy(other);
  Run(10);
  EXPECT_EQ(droppedKills, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tr.position(), Vec3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(m.LiveCount(), 0u);
}

TEST_F(SequenceTest, DeadOnlyContentKillsTheSequence) {
  GameObject& other = e.CreateObject("other");
  const TweenId id = Tweens::Sequence(e).Append(Tweens::DOMoveX(other.transform(), 1.0f, 1.0f)).id();
  Run(1);
  e.Destroy(other);
  // One tick after the target is gone nothing is left to play, so the Sequence ends well before
  // its 1 s is over. The id can still be asked about then.
  Run(1);
  EXPECT_FALSE(m.IsActive(id));
  EXPECT_EQ(m.LiveCount(), 0u);
}

TEST_F(SequenceTest, EmptySequenceWithoutCallbacksDiesAndBuildingAfterStartIsIgnored) {
  const TweenId empty = Tweens::Sequence(e).AppendInterval(1.0f).id();
  // The same interval with a callback attached has something to report at its end, so it outlives
  // the first tick and can be used below.
  Sequence& s = Tweens::Sequence(e).AppendInterval(1.0f).OnComplete([] {});
  Run(1);
  EXPECT_FALSE(m.IsActive(empty));
  const size_t warnings = e.log().CountAtLeast(LogLevel::Warning);
  auto& late = Tweens::DOMoveX(tr, 1.0f, 0.25f);
  // The Sequence has already started, so the tween is refused with a warning and stays on its own.
  // It lasts 0.25 s, and the single tick below brings it to its end.
  s.Append(late);
  EXPECT_FALSE(late.IsNested());
  EXPECT_GT(e.log().CountAtLeast(LogLevel::Warning), warnings);
  Run(1);
  EXPECT_EQ(tr.position().x, 1.0f);  // still a top-level tween
}

}  // namespace
}  // namespace ls::test
