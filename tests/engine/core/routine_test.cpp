/*
 * Checks when coroutines owned by a component run, wait and stop. The routines report through
 * pointers to the test's local variables, and the tests advance time by calling Frame.
 * StartRoutine runs a routine up to its first wait before returning; after that, frames resume it.
 * Most tests run one Frame before starting a routine, so that the clock is already going.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

namespace ls {
namespace {

// Has no behaviour of its own; it exists to own routines.
struct Host : ComponentT<Host> {};

// Never finishes by itself, so it runs until its owner stops it. The pointers must stay valid for
// that long.
Routine Counter(int* n, std::vector<uint64_t>* frames, Engine* e) {
  for (;;) {
    ++*n;
    frames->push_back(e->time().frameCount());
    co_await NextFrame();
  }
}

// Leaves *at untouched until the wait is over, so a negative start value means "not resumed yet".
// The mark is game time even for a realtime wait.
Routine WaitThenMark(float s, bool real, double* at, Engine* e) {
  if (real)
    co_await WaitSecondsRealtime(s);
  else
    co_await WaitSeconds(s);
  *at = e->time().timeAsDouble();
}

Routine UntilCounting(int* checks, bool* flag, bool* done) {
  co_await WaitUntil([checks, flag] { ++*checks; return *flag; });
  *done = true;
}

Routine Child(int* step) {
  *step = 1;
  co_await NextFrame();
  *step = 2;
}
Routine Parent(int* step, bool* after) {
  co_await Child(step);
  *after = true;
}

TEST(Routine, RunsSynchronouslyToFirstYieldThenOncePerFrame) {
  Engine e;
  Host& h = e.CreateObject("h").AddComponent<Host>();
  int n = 0;
  std::vector<uint64_t> frames;
  e.Frame();
  h.StartRoutine(Counter(&n, &frames, &e));
  EXPECT_EQ(n, 1);
  e.Frame();
  e.Frame();
  EXPECT_EQ(n, 3);
  // The first entry comes from StartRoutine itself, still in frame 0; the two later frames add 1
  // and 2.
  EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 2}));
}

TEST(Routine, WaitSecondsScaledAndRealtime) {
  struct Case { float scale; bool real; double expectAtLeast; bool expectDone; };
  // With the time scale at 0 a scaled wait never ends but a realtime one does. Game time stands
  // still then, so that case can only expect a mark of at least 0.
  const Case cases[] = {{1.0f, false, 0.5, true}, {0.0f, false, 0.0, false}, {0.0f, true, 0.0, true}};
  for (const auto& c : cases) {
    Engine e;  // virtual clock: 1/60 s per frame
    Host& h = e.CreateObject("h").AddComponent<Host>();
    e.Frame();
    e.time().set_timeScale(c.scale);
    double at = -1;
    h.StartRoutine(WaitThenMark(0.5f, c.real, &at, &e));
    // 40 frames of 1/60 s are about 0.67 s, comfortably more than the 0.5 s wait.
    for (int i = 0; i < 40; ++i) e.Frame();
    EXPECT_EQ(at >= 0, c.expectDone) << "scale " << c.scale << " real " << c.real;
    if (c.expectDone) {
      // The slack absorbs rounding from adding up many 1/60 s steps.
      EXPECT_GE(at + 1e-9, c.expectAtLeast);
    }
  }
}

TEST(Routine, ZeroWaitNeverResumesInTheSameFrame) {
  Engine e;
  Host& h = e.CreateObject("h").AddComponent<Host>();
  e.Frame();
  double at = -1;
  h.StartRoutine(WaitThenMark(0.0f, false, &at, &e));
  // Even a wait of zero seconds gives up control, so StartRoutine returns before the mark is set.
  EXPECT_LT(at, 0);
  e.Frame();
  EXPECT_GE(at, 0);
}

TEST(Routine, WaitUntilTestsAtOnceThenOncePerFrame) {
  Engine e;
  Host& h = e.CreateObject("h").AddComponent<Host>();
  e.Frame();
  int checks = 0;
  bool flag = false, done = false;
  h.StartRoutine(UntilCounting(&checks, &flag, &done));
  EXPECT_EQ(checks, 1);
  for (int i = 0; i < 5; ++i) e.Frame();
  // One check at the start and one in each of five frames.
  EXPECT_EQ(checks, 6);
  flag = true;
  e.Frame();
  EXPECT_TRUE(done);
  EXPECT_EQ(checks, 7);
}

TEST(Routine, DestroyedOrDeactivatedOwnerNeverResumes) {
  for (bool destroy : {true, false}) {
    Engine e;
    GameObject& go = e.CreateObject("h");
    Host& h = go.AddComponent<Host>();
    e.Frame();
    int n = 0;
    std::vector<uint64_t> frames;
    h.StartRoutine(Counter(&n, &frames, &e));
    if (destroy) {
      // The object is only marked at this point, yet its routine must not run again in the coming
      // frame.
      e.Destroy(go);
    } else {
      go.SetActive(false);
    }
    e.Frame();
    e.Frame();
    EXPECT_EQ(n, 1);
    // The routine must be dropped from the scheduler, not just skipped.
    EXPECT_EQ(e.routines().Count(), 0u);
  }
}

TEST(Routine, StopAllOnlyStopsThatComponent) {
  Engine e;
  GameObject& go = e.CreateObject("h");
  Host& a = go.AddComponent<Host>();
  // A second Host on the same object shows that routines belong to the component and not to the
  // object.
  Host& b = go.AddComponent<Host>();
  e.Frame();
  int na = 0, nb = 0;
  std::vector<uint64_t> fa, fb;
  a.StartRoutine(Counter(&na, &fa, &e));
  b.StartRoutine(Counter(&nb, &fb, &e));
  a.StopAllRoutines();
  e.Frame();
  EXPECT_EQ(na, 1);
  EXPECT_EQ(nb, 2);
}

TEST(Routine, AwaitingAChildRoutine) {
  Engine e;
  Host& h = e.CreateObject("h").AddComponent<Host>();
  e.Frame();
  int step = 0;
  bool after = false;
  h.StartRoutine(Parent(&step, &after));
  // Starting the parent also runs the child up to its first wait.
  EXPECT_EQ(step, 1);
  EXPECT_FALSE(after);
  e.Frame();
  EXPECT_EQ(step, 2);
  // The parent goes on in the same frame in which the child ends, with no extra frame in between.
  EXPECT_TRUE(after);
}

}  // namespace
}  // namespace ls
