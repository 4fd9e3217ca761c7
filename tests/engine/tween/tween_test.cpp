/*
 * Pins down when tweens read their start, move, loop, finish and die, and in which order their
 * callbacks run. The fixture tests create tweens, step the virtual clock by 0.25 s frames or one
 * large frame, then compare values and callback counts. Tweens are referred to by id wherever they
 * may already have ended, because a reference is only good while the tween lives. Closures capture
 * test locals by reference, so a tween must be finished or killed before those locals go out of
 * scope. The TweenEngine tests build their own engine to cover teardown and the manager's creation
 * on demand.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tween_fixture.hpp"

namespace ls::test {
namespace {

using TweenTiming = TweenWorld;

// OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so the value there is 0.1 + 0.2 * 0.75 = 0.25.
TEST_F(TweenTiming, DefaultEaseIsOutQuadAndEndValueIsExact) {
  float v = 0.1f;
  auto& t = Tweens::To<float>(
      e, &go, [&] { return v; }, [&](float x) { v = x; }, 0.3f, 1.0f);
  EXPECT_EQ(t.ease(), Ease::OutQuad);
  // Taken while the tween is alive; after the last frame only the id may be used to ask about it.
  const TweenId id = t.id();
  Run(2);  // half way
  EXPECT_NEAR(v, 0.1f + 0.2f * 0.75f, 1e-6f);
  Run(2);
  EXPECT_EQ(v, 0.3f);  // bit for bit, not start + change
  EXPECT_FALSE(m.IsActive(id));
}

// Moving the object during the delay shows when the start is read. A start taken at creation would
// be 0 and give 2.5 on the third frame instead of 5.5.
TEST_F(TweenTiming, StartValueIsReadOnTheFirstTickAfterTheDelay) {
  Tweens::DOMoveY(tr, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(1);  // 0.25 of the delay
  tr.set_position({0, 4, 0});
  Run(1);  // delay reached exactly: not yet past it
  EXPECT_EQ(tr.position().y, 4.0f);
  Run(1);  // 0.25 past the delay: starts from 4, not from 0
  EXPECT_FLOAT_EQ(tr.position().y, 4.0f + 6.0f * 0.25f);
  Run(3);
  EXPECT_EQ(tr.position().y, 10.0f);
}

// The first tween ends within the frame, and its OnComplete adds the second while the manager is
// still ticking. The new tween counts as active at once but gets none of that frame's time.
TEST_F(TweenTiming, TweenMadeInsideATickMovesOnTheNextTick) {
  float a = 0, b = 0;
  Value(a, 1.0f, 0.25f).OnComplete([&] { Value(b, 1.0f, 1.0f); });
  Run(1);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(m.ActiveCount(), 1u);
  Run(1);
  EXPECT_EQ(b, 0.25f);
}

TEST_F(TweenTiming, TweenMadeInUpdateMovesInThatFramesTick) {
  // Update runs before the Tweens phase, so a tween started there gets this frame's delta.
  struct Starter : ComponentT<Starter> {
    bool started = false;
    void Update() override {
      if (started) return;
      started = true;
      Tweens::DOMoveX(transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    }
  };
  go.AddComponent<Starter>();
  Run(1);  // Start, then the first Update creates it, then the Tweens phase ticks it
  EXPECT_EQ(tr.position().x, 0.25f);
}

TEST_F(TweenTiming, ZeroDurationJumpsToTheEndOnItsFirstTickNotAtOnce) {
  float v = 0;
  int completes = 0;
  Value(v, 5.0f, 0.0f).OnComplete([&] { ++completes; });
  EXPECT_EQ(v, 0.0f);
  Run(1);
  EXPECT_EQ(v, 5.0f);
  EXPECT_EQ(completes, 1);
}

// One row of the loop table: the settings, how long to run, and the state expected afterwards. The
// steps field counts finished cycles, including the last one.
struct LoopCase {
  int loops;
  LoopType type;
  double seconds;  // run time, in 0.25 s frames
  float value;
  int steps;
  int completes;
  bool active;
};

// Yoyo runs odd cycles forward and even ones back: at 1.25 s the second cycle is a quarter of the
// way back, giving 0.75. Incremental starts each cycle where the previous one ended, so 1.5 s
// gives 1.5. Zero loops behaves as one, and -1 never completes. Exactly on a cycle end the value
// rests there, so the endless yoyo shows 1 at 5 s.
TEST_F(TweenTiming, LoopsTable) {
  const LoopCase cases[] = {
      {1, LoopType::Yoyo, 5.0, 1.0f, 1, 1, false},        {2, LoopType::Yoyo, 5.0, 0.0f, 2, 1, false},
      {3, LoopType::Yoyo, 5.0, 1.0f, 3, 1, false},        {-1, LoopType::Yoyo, 5.0, 1.0f, 5, 0, true},
      {-1, LoopType::Yoyo, 4.5, 0.5f, 4, 0, true},        {3, LoopType::Yoyo, 1.5, 0.5f, 1, 0, true},
      {3, LoopType::Yoyo, 1.25, 0.75f, 1, 0, true},       {0, LoopType::Yoyo, 5.0, 1.0f, 1, 1, false},
      {2, LoopType::Restart, 1.25, 0.25f, 1, 0, true},    {2, LoopType::Restart, 5.0, 1.0f, 2, 1, false},
      {3, LoopType::Incremental, 5.0, 3.0f, 3, 1, false}, {3, LoopType::Incremental, 1.5, 1.5f, 1, 0, true},
      {-1, LoopType::Restart, 2.5, 0.5f, 2, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "loops " << c.loops << " type " << static_cast<int>(c.type) << " after " << c.seconds);
    float v = 0;
    int steps = 0, completes = 0;
    auto& t = Value(v, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
      ++completes;
    });
    const TweenId id = t.id();
    Run(static_cast<int>(c.seconds / kStep));
    EXPECT_FLOAT_EQ(v, c.value);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(m.IsActive(id), c.active);
    // Cases that are still running would otherwise keep writing to v and the counters after this
    // iteration's locals are gone. For finished cases the id is stale and the call does nothing.
    Tweens::Kill(e, id);
  }
}

// The second step is far longer than the 2.5 cycles left. It must stop at the fifth cycle, which
// runs forward and ends at 1, rather than count further steps.
TEST_F(TweenTiming, OneBigStepFinishesSeveralCyclesAndCarriesTheRest) {
  float v = 0;
  int steps = 0;
  Value(v, 1.0f, 1.0f).SetLoops(5, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  BigFrame(2.5);  // two full cycles, then half of the third (forward)
  EXPECT_EQ(steps, 2);
  EXPECT_FLOAT_EQ(v, 0.5f);
  BigFrame(10.0);
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(v, 1.0f);
}

// After 2.0 s the tween rests on the end of cycle two, with the value at 1 and not yet wrapped to
// 0. The next step starts from that boundary and must still count exactly one more cycle.
TEST_F(TweenTiming, ABigStepFromRestingOnACycleEndStillFinishes) {
  float v = 0;
  int steps = 0, completes = 0;
  const TweenId id = Value(v, 1.0f, 1.0f)
                         .SetLoops(3, LoopType::Restart)
                         .OnStepComplete([&] { ++steps; })
                         .OnComplete([&] { ++completes; })
                         .id();
  BigFrame(2.0);  // lands exactly on the end of the second cycle
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(v, 1.0f);
  BigFrame(2.5);  // more than the one cycle left
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(m.IsActive(id));
}

// One frame in, the 0.5 s tween is half done. The late setters are ignored without an error, so it
// still completes on the second frame.
TEST_F(TweenTiming, LoopsAndDelayAreFixedOnceStarted) {
  float v = 0;
  int completes = 0;
  auto& t = Value(v, 1.0f, 0.5f).OnComplete([&] { ++completes; });
  Run(1);
  t.SetLoops(4, LoopType::Yoyo).SetDelay(3.0f);
  EXPECT_EQ(t.Loops(), 1);
  EXPECT_EQ(t.Delay(), 0.0f);
  Run(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(v, 1.0f);
}

struct KillCase {
  const char* what;
  bool delayedCall;
  int loops;
  bool complete;
  float value;  // after the kill, for tweens
  int completes;
  int kills;
  int callbackRuns;  // for delayed calls
};

// Each kill comes after 0.5 s, when every tween and call in the table is still running. Completing
// three yoyo cycles ends at 1 because the third runs forward; endless loops have no last end to
// jump to, so the value stays at 0.5.
TEST_F(TweenTiming, KillTable) {
  const KillCase cases[] = {
      {"Kill(false) stops in place", false, 1, false, 0.5f, 0, 1, 0},
      {"Kill(true) completes first", false, 1, true, 1.0f, 1, 1, 0},
      {"Kill(true) of three yoyo cycles ends at the last cycle's end", false, 3, true, 1.0f, 1, 1, 0},
      {"Kill(true) of endless loops only kills", false, -1, true, 0.5f, 0, 1, 0},
      {"Kill(false) of a delayed call", true, 1, false, 0.0f, 0, 1, 0},
      {"Kill(true) of a delayed call completes but skips its callback", true, 1, true, 0.0f, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    float v = 0;
    int completes = 0, kills = 0, runs = 0;
    Tween* t = nullptr;
    if (c.delayedCall) {
      t = &Tweens::DelayedCall(e, &go, 1.0f, [&] { ++runs; }).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
      });
    } else {
      t = &Value(v, 1.0f, 1.0f)
               .SetLoops(c.loops, LoopType::Yoyo)
               .OnComplete([&] { ++completes; })
               .OnKill([&] { ++kills; });
    }
    Run(2);
    t->Kill(c.complete);
    EXPECT_EQ(kills, 1);  // outside a tick OnKill fires at once
    // Runs on well past the kill to show that neither the value nor the counters change again.
    Run(8);
    if (!c.delayedCall) {
      EXPECT_FLOAT_EQ(v, c.value);
    }
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, c.kills);
    EXPECT_EQ(runs, c.callbackRuns);
    EXPECT_EQ(m.ActiveCount(), 0u);
  }
}

// Paused frames do not count as tween time: 0.25 s before the pause and 0.75 s after it make up
// the full second.
TEST_F(TweenTiming, PauseHoldsAndPlayResumes) {
  float v = 0;
  auto& t = Value(v, 1.0f, 1.0f);
  Run(1);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Run(3);
  EXPECT_EQ(v, 0.25f);
  t.Play();
  Run(3);
  EXPECT_EQ(v, 1.0f);
}

// The result is 5 + 2 = 7; an offset applied to the position at creation would end at 3. The first
// frame only reaches the delay, so the start is not read until the second.
TEST_F(TweenTiming, RelativeEndIsAnOffsetFromTheStartReadAtStartup) {
  tr.set_position({1, 0, 0});
  Tweens::DOMoveX(tr, 2.0f, 0.5f).SetRelative().SetDelay(0.25f);
  Run(1);
  tr.set_position({5, 0, 0});  // still in the delay: the offset applies from here
  Run(3);
  EXPECT_EQ(tr.position().x, 7.0f);
}

TEST_F(TweenTiming, KillDuringATickOnlyMarksAndOnKillFollowsTheTick) {
  float a = 0, b = 0;
  std::vector<std::string> order;
  // Ticked first (creation order), then killed by the second tween's OnUpdate.
  const TweenId victim = Value(b, 1.0f, 1.0f).OnKill([&] { order.push_back("kill b"); }).id();
  Value(a, 1.0f, 1.0f).OnUpdate([&] {
    // OnUpdate runs again on later frames; the guard keeps the record to the first tick.
    if (!order.empty()) return;
    order.push_back("update a");
    Tweens::Kill(e, victim);
    order.push_back(m.IsActive(victim) ? "still active" : "marked");
  });
  Run(1);
  EXPECT_EQ(b, 0.25f);
  // Marked at once; OnKill waited for the end of the tick.
  EXPECT_EQ(order, (std::vector<std::string>{"update a", "marked", "kill b"}));
  Run(1);
  EXPECT_EQ(b, 0.25f);
}

// The reverse order of the test above: the killer ticks first, so the victim is marked before its
// turn and must be skipped. The id is captured by reference because it is assigned only after the
// lambda exists. Later kills through the same id are harmless.
TEST_F(TweenTiming, KilledEarlierInTheTickDoesNotMoveAgain) {
  float a = 0, b = 0;
  int bUpdates = 0;
  TweenId bId;
  Value(a, 1.0f, 1.0f).OnUpdate([&] { Tweens::Kill(e, bId); });
  bId = Value(b, 1.0f, 1.0f).OnUpdate([&] { ++bUpdates; }).id();
  Run(3);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(bUpdates, 0);
}

// Tweens follow game time unless SetUpdate(true) is called, while a delayed call runs on real time
// unless its last argument is false. With the time scale at 0, only the real-time pair advances.
// At scale 2 one frame is 0.5 s of game time, enough for half the scaled tween and the whole
// frozen call.
TEST_F(TweenTiming, ScaledByDefaultUnscaledWithSetUpdate) {
  float scaled = 0, real = 0;
  int calls = 0;
  e.time().set_timeScale(0.0f);
  Value(scaled, 1.0f, 1.0f);
  Value(real, 1.0f, 1.0f).SetUpdate(true);
  Tweens::DelayedCall(e, &go, 0.5f, [&] { ++calls; });
  Tweens::DelayedCall(
      e, &go, 0.5f, [&] { ++calls; }, false);  // game time: frozen
  Run(1);
  EXPECT_EQ(real, 0.25f);
  EXPECT_EQ(calls, 0);
  Run(1);
  EXPECT_EQ(calls, 1);  // the real-time call, at 0.5 s of real time
  Run(10);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(calls, 1);
  e.time().set_timeScale(2.0f);
  Run(1);
  EXPECT_EQ(scaled, 0.5f);
  EXPECT_EQ(calls, 2);  // the game-time call, after 0.5 s of game time
}

TEST_F(TweenTiming, DelayedCallOfZeroFiresOnTheNextTickOnly) {
  int calls = 0;
  // The empty owner ties the call to no object, so no destruction can cancel it.
  Tweens::DelayedCall(e, {}, 0.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  Run(1);
  EXPECT_EQ(calls, 1);
  Run(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(m.LiveCount(), 0u);
}

TEST_F(TweenTiming, DestroyedOwnerOrTargetKillsWithoutOnComplete) {
  struct Case {
    const char* what;
    bool destroyTarget;  // else the owner of a closure tween
  };
  for (const Case c : {Case{"target", true}, Case{"owner", false}}) {
    SCOPED_TRACE(c.what);
    GameObject& victim = e.CreateObject("victim");
    int completes = 0, kills = 0;
    float v = 0;
    if (c.destroyTarget) {
      Tweens::DOMoveX(victim.transform(), 5.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
      });
    } else {
      // The closures touch only a local, so the owner argument is the one link between this tween
      // and the victim.
      Tweens::To<float>(
          e, &victim, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
          .OnComplete([&] { ++completes; })
          .OnKill([&] { ++kills; });
    }
    int calls = 0;
    // Due one frame after the destruction, so it would fire if a dying owner were not noticed
    // straight away.
    Tweens::DelayedCall(e, &victim, 0.5f, [&] { ++calls; });
    Run(1);
    e.Destroy(victim);  // pending until the end of the frame: already counts as gone for tweens
    Run(6);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m.LiveCount(), 0u);
  }
}

// The owner decides the lifetime even when the target lives on. One frame moves the camera 4 *
// 0.25 = 1, and it stays there once the level is destroyed.
TEST_F(TweenTiming, AShortcutCanBeOwnedByAnotherObject) {
  GameObject& camera = e.CreateObject("camera");
  GameObject& level = e.CreateObject("level");
  int completes = 0;
  Tweens::DOMoveX(camera.transform(), 4.0f, 1.0f).SetEase(Ease::Linear).SetOwner(&level).OnComplete([&] {
    ++completes;
  });
  Run(1);
  e.Destroy(level);
  Run(4);
  EXPECT_EQ(camera.transform().position().x, 1.0f);  // stopped where the level died
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(m.LiveCount(), 0u);
}

// Deactivating an object, unlike destroying it, does not stop its tweens.
TEST_F(TweenTiming, InactiveTargetKeepsTweening) {
  go.SetActive(false);
  Tweens::DOMoveX(tr, 1.0f, 0.5f).SetEase(Ease::Linear);
  Run(2);
  EXPECT_EQ(tr.position().x, 1.0f);
}

// Five things run, but the kill by target reaches only the move and the scale on tr. The other
// object's move, the delayed call and the move nested in a sequence must all finish normally.
TEST_F(TweenTiming, KillByTargetReachesTopLevelTweensOfThatTargetOnly) {
  struct Case {
    bool complete;
    float x;  // of the killed move
    int completes;
  };
  for (const Case c : {Case{false, 1.0f, 0}, Case{true, 2.0f, 1}}) {
    SCOPED_TRACE(c.complete);
    GameObject& other = e.CreateObject("other");
    // The transform is shared by both cases, so position and scale are reset before each one.
    tr.set_position({});
    tr.set_localScale(Vec3::One());
    int completes = 0, calls = 0;
    Tweens::DOMoveX(tr, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Tweens::DOScale(tr, 3.0f, 1.0f).SetLoops(-1);  // endless: killed, never completed
    Tweens::DOMoveX(other.transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::DelayedCall(e, &go, 1.0f, [&] { ++calls; });  // owned by go but has no target
    Tweens::Sequence(e).Append(Tweens::DOMoveY(tr, 4.0f, 1.0f).SetEase(Ease::Linear));  // nested
    Run(2);
    EXPECT_TRUE(Tweens::IsTweening(tr));
    // The count covers every tween killed, including the endless one that cannot complete.
    EXPECT_EQ(Tweens::Kill(tr, c.complete), 2);
    // Turns false at once, although the nested move is still driving this transform.
    EXPECT_FALSE(Tweens::IsTweening(tr));
    Run(2);
    EXPECT_FLOAT_EQ(tr.position().x, c.x);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(other.transform().position().x, 2.0f);
    EXPECT_EQ(tr.position().y, 4.0f);  // the nested move was out of reach
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m.LiveCount(), 0u);
    e.Destroy(other);
  }
}

// An id pairs a slot index with a generation, so an old id never matches the new tween in the same
// slot. Without that, the kill through the first id would end the second tween.
TEST_F(TweenTiming, IdsStayValidAfterDeathAndSlotsAreReused) {
  float v = 0;
  const TweenId first = Value(v, 1.0f, 0.25f).id();
  Run(2);
  EXPECT_FALSE(m.IsActive(first));
  EXPECT_EQ(m.Find(first), nullptr);
  const TweenId second = Value(v, 0.0f, 1.0f).id();
  EXPECT_EQ(second.index, first.index);  // the slot came back, with a new generation
  EXPECT_FALSE(m.IsActive(first));
  EXPECT_TRUE(m.IsActive(second));
  Tweens::Kill(e, first, true);  // a stale id does nothing
  EXPECT_TRUE(m.IsActive(second));
}

TEST_F(TweenTiming, CallbackExceptionsAreLoggedAndTheTweenFinishes) {
  float v = 0;
  int kills = 0;
  Value(v, 1.0f, 0.25f).OnComplete([] { throw std::runtime_error("boom"); }).OnKill([&] { ++kills; });
  // Taken just before the frame so that only the error logged for the throwing callback is
  // counted.
  const size_t errors = e.log().CountAtLeast(LogLevel::Error);
  Run(1);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(e.log().CountAtLeast(LogLevel::Error), errors + 1);
}

// The counter is declared outside the block because the callbacks refer to it and must not outlive
// it. The long durations keep everything alive until the engine is destroyed at the closing brace.
TEST(TweenEngine, EngineTeardownWithLiveTweensRunsNoCallbacks) {
  int calls = 0;
  {
    Engine e;
    e.AddSystem(std::make_unique<TweenManager>(e), {Phase::Tweens});
    GameObject& go = e.CreateObject("a");
    Tweens::DOMoveX(go.transform(), 1.0f, 5.0f).OnKill([&] { ++calls; }).OnComplete([&] { ++calls; });
    Tweens::Sequence(e, &go).Append(Tweens::DOMoveY(go.transform(), 1.0f, 5.0f)).OnKill([&] { ++calls; });
    Tweens::DelayedCall(e, {}, 3.0f, [&] { ++calls; });
    e.Frame();
    e.Frame();
  }
  EXPECT_EQ(calls, 0);
}

TEST(TweenEngine, ManagerIsAddedOnFirstUse) {
  Engine e;
  EXPECT_EQ(e.GetSystem<TweenManager>(), nullptr);
  GameObject& go = e.CreateObject("a");
  // The shortcut itself adds the manager. Zero duration makes the end value depend on a tick
  // happening, not on how much time the engine's clock measures.
  Tweens::DOMoveX(go.transform(), 1.0f, 0.0f);
  ASSERT_NE(e.GetSystem<TweenManager>(), nullptr);
  e.Frame();
  e.Frame();
  EXPECT_EQ(go.transform().position().x, 1.0f);
}

}  // namespace
}  // namespace ls::test
