/*
 * Drives AnimationState over shared skeleton data and checks event order, playback timing and
 * entry lifetime. Tests usually set or queue animations on numbered tracks, advance time with
 * Update, then call Apply, which poses the skeleton and delivers Complete. Start, Interrupt, End
 * and Dispose are raised inside the calls that change a track, so their expected order can be
 * compared as a list of strings. A parameterised table covers when Complete fires, and the
 * remaining tests cover replacing, clearing, queuing, unknown names and references to disposed
 * entries.
 */
#include "engine/skeletal/animation_state.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/skeletal/skeleton.hpp"
#include "test_data.hpp"

namespace ls {
namespace {

// Records every event of a state as "Kind:animation".
struct Recorder {
  std::vector<std::string> events;
  // The handlers capture this recorder by address, so it must not be moved or copied while the
  // state raises events. It subscribes to the state rather than to one entry, so it hears every
  // track. Events raised before it is constructed are missed.
  explicit Recorder(AnimationState& s) {
    s.Start += [this](TrackEntry& e) { events.push_back("Start:" + e.animationName()); };
    s.Interrupt += [this](TrackEntry& e) { events.push_back("Interrupt:" + e.animationName()); };
    s.End += [this](TrackEntry& e) { events.push_back("End:" + e.animationName()); };
    s.Dispose += [this](TrackEntry& e) { events.push_back("Dispose:" + e.animationName()); };
    s.Complete += [this](TrackEntry& e) { events.push_back("Complete:" + e.animationName()); };
  }
  // Matches the whole string, so "Complete:one" counts neither "Start:one" nor another animation's
  // Complete.
  int Count(const std::string& ev) const {
    return static_cast<int>(std::count(events.begin(), events.end(), ev));
  }
};

// Rows are filled by position, so the order of the fields matters. The two vectors run in
// parallel: completes[i] is the count expected after deltas[i].
struct CompleteCase {
  const char* label;
  const char* anim;
  bool loop;
  float stateScale, entryScale;
  std::vector<float> deltas;   // one Update + Apply each
  std::vector<int> completes;  // Complete events delivered by each Apply
};

class CompleteEvents : public ::testing::TestWithParam<CompleteCase> {};

// The handler sits on the entry itself, and both scales are set before the first Update so that
// they affect every step. The counter is checked after Update, where it must still be 0, and again
// after Apply.
TEST_P(CompleteEvents, FireOncePerFinishedPassAtMostOncePerApply) {
  const CompleteCase& c = GetParam();
  auto data = test::TestData();
  Skeleton sk(data);
  AnimationState st(data);
  st.TimeScale = c.stateScale;
  TrackEntry* e = st.SetAnimation(0, c.anim, c.loop);
  e->TimeScale = c.entryScale;
  int count = 0;
  e->Complete += [&](TrackEntry& te) {
    EXPECT_EQ(&te, e);
    ++count;
  };
  // The loop indexes both vectors with one counter, so a row of uneven lengths has to stop here
  // before it reads past the end.
  ASSERT_EQ(c.deltas.size(), c.completes.size());
  for (size_t i = 0; i < c.deltas.size(); ++i) {
    st.Update(c.deltas[i]);
    EXPECT_EQ(count, 0) << "Complete is delivered by Apply, never by Update (step " << i << ")";
    st.Apply(sk);
    EXPECT_EQ(count, c.completes[i]) << c.label << " step " << i;
    // Starting each step from zero makes completes hold counts per step, not running totals.
    count = 0;
  }
  // A finished non-looping entry stays current, holding its last frame.
  if (!c.loop) {
    EXPECT_EQ(st.GetCurrent(0), e);
  }
}

// In the looping row the track time reaches 0.5, 1.0, 1.5, 2.0 and 4.5. The last step passes the
// ends at 3 and 4 yet expects a single Complete. In the row with both scales, 0.5 times 2 gives
// normal speed, so the time runs 0.5, 0.9, 1.0 and only the third Apply completes.
INSTANTIATE_TEST_SUITE_P(
    Table, CompleteEvents,
    ::testing::Values(
        CompleteCase{"looping", "one", true, 1, 1, {0.5f, 0.5f, 0.5f, 0.5f, 2.5f}, {0, 1, 0, 1, 1}},
        CompleteCase{"non-looping", "one", false, 1, 1, {0.5f, 0.5f, 0.5f, 0.0f}, {0, 1, 0, 0}},
        CompleteCase{"non-looping one big step", "one", false, 1, 1, {5.0f, 1.0f}, {1, 0}},
        CompleteCase{"zero-length on the first Apply", "zero", false, 1, 1, {0.0f, 0.1f, 0.1f}, {1, 0, 0}},
        CompleteCase{"zero-length looping every Apply", "empty", true, 1, 1, {0.0f, 0.1f}, {1, 1}},
        CompleteCase{"entry time scale", "one", false, 1, 2, {0.25f, 0.25f}, {0, 1}},
        CompleteCase{"state and entry scales multiply", "one", false, 0.5f, 2, {0.5f, 0.4f, 0.1f}, {0, 0, 1}},
        CompleteCase{"time scale 0 never completes", "one", true, 0, 1, {5.0f, 5.0f}, {0, 0}}),
    [](const auto& p) {
      // GoogleTest accepts only letters, digits and underscores here, so "non-looping" becomes
      // "non_looping". Labels must still differ after this replacement. The cast is needed because
      // isalnum is undefined for negative char values.
      std::string n = p.param.label;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(AnimationState, ApplyingTwiceWithoutUpdateCompletesOnce) {
  auto data = test::TestData();
  Skeleton sk(data);
  AnimationState st(data);
  Recorder rec(st);
  st.SetAnimation(0, "half", false);
  st.SetAnimation(1, "half", true);
  // 0.6 s passes the end of "half" on both tracks, for the looping entry as well as the one that
  // stops. The second Apply sees the same track time and must not report that end again.
  st.Update(0.6f);
  st.Apply(sk);
  st.Apply(sk);
  EXPECT_EQ(rec.Count("Complete:half"), 2);  // one per track
}

TEST(AnimationState, StartFiresBeforeSetAnimationReturns) {
  auto data = test::TestData();
  AnimationState st(data);
  TrackEntry* started = nullptr;
  st.Start += [&](TrackEntry& e) { started = &e; };
  TrackEntry* e = st.SetAnimation(0, "one", false);
  EXPECT_EQ(started, e);
  EXPECT_EQ(e->TrackTime, 0.0f);
  EXPECT_EQ(e->AnimationEnd, 1.0f);
  EXPECT_EQ(e->animation()->duration, 1.0f);
}

TEST(AnimationState, ReplacingEndsTheOldEntryAtOnceAndItNeverCompletes) {
  auto data = test::TestData();
  Skeleton sk(data);
  AnimationState st(data);
  Recorder rec(st);
  TrackEntry* a = st.SetAnimation(0, "one", false);
  int aCompletes = 0;
  a->Complete += [&](TrackEntry&) { ++aCompletes; };
  st.Update(0.9f);
  st.Apply(sk);
  // Drops the events from the setup so that the list below holds only what the replacement raises.
  rec.events.clear();
  st.SetAnimation(0, "half", false);
  const std::vector<std::string> want{"Interrupt:one", "End:one", "Dispose:one", "Start:half"};
  EXPECT_EQ(rec.events, want);
  // Two more seconds would carry "one" well past its end at 1.0 had it survived at 0.9, while
  // "half" finishes exactly once.
  for (int i = 0; i < 4; ++i) {
    st.Update(0.5f);
    st.Apply(sk);
  }
  EXPECT_EQ(aCompletes, 0);
  EXPECT_EQ(rec.Count("Complete:one"), 0);
  EXPECT_EQ(rec.Count("Complete:half"), 1);
}

TEST(AnimationState, ClearedFromACompleteHandlerTheOtherTrackDoesNotComplete) {
  auto data = test::TestData();
  Skeleton sk(data);
  AnimationState st(data);
  Recorder rec(st);
  TrackEntry* t0 = st.SetAnimation(0, "half", false);
  TrackEntry* t1 = st.SetAnimation(1, "half", false);
  int completes = 0;
  // Clearing from inside a handler changes the tracks while Apply is still delivering events. The
  // entry's own listener runs before the state's, which is why the recorder below counts no
  // Complete even for track 0.
  t0->Complete += [&](TrackEntry&) {
    ++completes;
    st.ClearTracks();
  };
  t1->Complete += [&](TrackEntry&) { ++completes; };
  st.Update(1.0f);
  st.Apply(sk);
  // Both reached their end in the same Apply, but track 1 was cleared before its Complete was
  // delivered, and the state's listeners hear of neither once they are cleared.
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(rec.Count("Complete:half"), 0);
  EXPECT_EQ(rec.Count("End:half"), 2);
  EXPECT_EQ(st.GetCurrent(0), nullptr);
  EXPECT_EQ(st.GetCurrent(1), nullptr);
}

TEST(AnimationState, ClearTracksFiresEndThenDisposeSynchronouslyAndKeepsThePose) {
  auto data = test::TestData();
  Skeleton sk(data);
  AnimationState st(data);
  Recorder rec(st);
  st.SetAnimation(0, "one", false);
  st.AddAnimation(0, "zero", false, 0);  // queued: only disposed
  st.SetAnimation(1, "half", true);
  st.Update(0.5f);
  st.Apply(sk);
  const float x = sk.FindBone("body")->x, rot = sk.FindBone("body")->rotation;
  rec.events.clear();
  st.ClearTracks();
  // Track 0 is finished off entirely, including its queue, before track 1 is touched. "zero" never
  // started, so it gets no End.
  const std::vector<std::string> want{"End:one", "Dispose:one", "Dispose:zero", "End:half", "Dispose:half"};
  EXPECT_EQ(rec.events, want);
  st.Update(0.5f);
  EXPECT_FALSE(st.Apply(sk));
  EXPECT_FLOAT_EQ(sk.FindBone("body")->x, x);
  EXPECT_FLOAT_EQ(sk.FindBone("body")->rotation, rot);
  EXPECT_EQ(rec.events, want) << "nothing fires after the clear";
}

TEST(AnimationState, AnimationSetFromCompleteAppliesFromTheNextApply) {
  auto data = test::TestData();
  Skeleton sk(data);
  AnimationState st(data);
  TrackEntry* e = st.SetAnimation(0, "half", false);
  // The replacement happens in the middle of Apply, after the time for this step has been spent.
  // The new entry therefore begins at 0 and gains its first 0.5 s from the next Update.
  e->Complete += [&](TrackEntry&) { st.SetAnimation(0, "one", false); };
  st.Update(0.5f);
  st.Apply(sk);
  EXPECT_FLOAT_EQ(sk.FindBone("body")->rotation, 100.0f);  // the last frame of "half"
  EXPECT_FLOAT_EQ(sk.FindBone("body")->x, 1.0f);
  st.Update(0.5f);
  st.Apply(sk);
  EXPECT_FLOAT_EQ(sk.FindBone("body")->x, 3.0f);  // "one" at 0.5 s: setup 1 + 2
}

TEST(AnimationState, QueuedEntryStartsAfterThePreviousCompletesWithLeftoverTime) {
  auto data = test::TestData();
  Skeleton sk(data);
  AnimationState st(data);
  Recorder rec(st);
  st.SetAnimation(0, "one", false);
  TrackEntry* next = st.AddAnimation(0, "half", false, 0);
  // A delay argument of 0 is turned into the previous entry's duration, here 1.0 s.
  EXPECT_FLOAT_EQ(next->Delay, 1.0f);
  st.Update(0.6f);
  st.Apply(sk);
  // The track time is now 1.2, already past the delay, but the switch waits: Apply first delivers
  // Complete for "one", and the following Update starts "half".
  st.Update(0.6f);
  st.Apply(sk);
  EXPECT_EQ(rec.Count("Complete:one"), 1);
  EXPECT_EQ(rec.Count("Start:half"), 0);
  st.Update(0.1f);
  EXPECT_EQ(st.GetCurrent(0), next);
  // The track had reached 1.3 s, and the 0.3 s beyond the delay carries over into the new entry
  // instead of being lost.
  EXPECT_NEAR(next->TrackTime, 0.3f, 1e-5f);
  const std::vector<std::string> tail(rec.events.end() - 4, rec.events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Interrupt:one", "End:one", "Dispose:one", "Start:half"}));
}

TEST(AnimationState, UnknownAnimationIsLoggedAndHarmless) {
  auto data = test::TestData();
  // Declared before the state, which is handed a pointer to it, so the log is destroyed after the
  // state.
  Log log;
  log.set_stderrEnabled(false);
  std::vector<std::string> lines;
  log.AddSink([&](LogLevel lv, std::string_view m) {
    if (lv == LogLevel::Error) lines.emplace_back(m);
  });
  AnimationState st(data, &log);
  Skeleton sk(data);
  TrackEntry* cur = st.SetAnimation(0, "one", true);
  TrackEntry* e = st.SetAnimation(0, "nope", false);
  // A failed call still returns an entry that can be written to, so callers may attach listeners
  // or set TimeScale without a null check. That entry is never placed on a track, so it gets no
  // events and Ref gives an expired reference for it.
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->IsEmpty());
  EXPECT_EQ(lines, (std::vector<std::string>{"Skeleton: unknown animation 'nope' in 'car'"}));
  bool fired = false;
  e->Complete += [&](TrackEntry&) { fired = true; };
  e->TimeScale = 0.0f;
  EXPECT_EQ(st.GetCurrent(0), cur) << "the playing entry is left alone";
  EXPECT_TRUE(st.AddAnimation(3, "also-missing", true, 0)->IsEmpty());
  EXPECT_TRUE(st.SetAnimation(-1, "one", true)->IsEmpty());
  EXPECT_EQ(lines.back(), "Skeleton: bad track -1 for animation 'one' in 'car'");
  st.Update(2.0f);
  st.Apply(sk);
  EXPECT_FALSE(fired);
  EXPECT_FALSE(st.Ref(e));
}

TEST(AnimationState, EntryRefsExpireOnDisposeAndWithTheirState) {
  auto data = test::TestData();
  // Held by pointer so that the state can be destroyed while the references are still in scope.
  auto st = std::make_unique<AnimationState>(data);
  TrackEntry* a = st->SetAnimation(0, "one", false);
  TrackEntryRef ra = st->Ref(a);
  EXPECT_EQ(ra.Get(), a);
  st->SetAnimation(0, "half", false);  // disposes a; its slot in the pool may be reused
  EXPECT_FALSE(ra);
  // The new entry may occupy the same memory as the disposed one and even plays the same
  // animation, so a reference cannot rely on the address or the name to tell them apart.
  TrackEntry* c = st->SetAnimation(0, "one", false);
  EXPECT_FALSE(ra) << "a recycled entry is not the old one";
  EXPECT_TRUE(c->Complete.empty()) << "listeners do not carry over to a recycled entry";
  TrackEntryRef rc = st->Ref(c);
  EXPECT_TRUE(rc);
  st.reset();
  EXPECT_FALSE(rc);
}

}  // namespace
}  // namespace ls
