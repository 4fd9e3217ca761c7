// The BrushMachine step on a small machines level under a scripted pointer: the brushes slide in,
// brush 1 follows the horizontal travel (times `sensitive`) and brush 2 goes against it at 80 %,
// both within their limits; only a frame in which brush 1 travelled advances the frozen scrubbing
// animation, by animTime / brushTime, so brushTime seconds of travel play it whole; one spin
// routine per step flips the bodies every speenDelay while held; the animation's end slides the
// brushes out and calls onComplete.
#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/brush_machine_player.hpp"
#include "game/Gameplay/Steps/BrushMachine.hpp"
#include "machines_fixture.hpp"

namespace ls::game {
namespace {

using testing::MachineLevel;
using testing::MachineStage;

struct BrushRig : MachineStage {
  Transform* b1 = nullptr;
  Transform* b2 = nullptr;
  SpriteRenderer* body1 = nullptr;
  SpriteRenderer* body2 = nullptr;
  ParticleSystem* twirl = nullptr;
  GameObject* hand = nullptr;
  SpritePtr idle = std::make_shared<Sprite>(), spin = std::make_shared<Sprite>();

  explicit BrushRig(const std::string& anim = "seam2", float sensitive = 1.0f, float brushTime = 5.0f,
                    double frame = 1.0 / 60.0, uint64_t seed = 1, bool withPlayer = false)
      : MachineStage(frame, seed, withPlayer) {
    BrushMachine& b = level->brush;
    b1 = &Point("Brush1", {-12, 1, 0});
    b2 = &Point("Brush2", {12, 1, 0});
    GameObject& o1 = engine.CreateObject("Body1", b1);
    GameObject& o2 = engine.CreateObject("Body2", b2);
    body1 = &o1.AddComponent<SpriteRenderer>();
    body2 = &o2.AddComponent<SpriteRenderer>();
    body1->sprite = idle;
    body2->sprite = idle;
    b.bodies = {Handle<SpriteRenderer>(body1), Handle<SpriteRenderer>(body2)};
    twirl = &Effect("Twirl");
    b.twirlsEffect.emplace_back(twirl);
    b.idleSprite = idle;
    b.speenSprite = spin;
    b.brush1 = Handle<Transform>(b1);
    b.brush2 = Handle<Transform>(b2);
    b.start1 = Handle<Transform>(&Point("Start1", {-1, 0, 0}));
    b.start2 = Handle<Transform>(&Point("Start2", {1, 0, 0}));
    b.maxX1 = 3.0f;
    b.maxX2 = 2.0f;
    b.sensitive = sensitive;
    b.brushTime = brushTime;
    b.startupAnim = anim;
    b.soundvfx = loop;
    hand = &engine.CreateObject("Hand");
    hand->SetActive(false);
    b.handTUT = Handle<GameObject>(hand);
    if (driver != nullptr) {
      driver->step = [this]() -> BaseStep* { return &level->brush; };
      driver->make = [this] { return std::make_unique<autoplay::BrushMachinePlayer>(engine); };
    }
    Begin([](MachineLevel& l) {
      l.brush.SetStepData(l, l.Counter());
      l.brush.PrepBrush();
    });
  }
  BrushMachine& brush() { return level->brush; }
  bool Ready() {
    return RunUntil([&] { return brush().executing; }, 3.0);
  }
  // Drags to and fro between x = -1 and 1 (brush 1 from -1 to ... stays inside ±3), one move a
  // frame of `reach` world units, until `stop` holds or `frames` have passed; returns the frames.
  int Scrub(std::function<bool()> stop, int frames, float reach = 0.05f) {
    float x = 0.0f, dir = 1.0f;
    int n = 0;
    while (n < frames && !stop()) {
      x += dir * reach;
      if (std::fabs(x) >= 1.0f) dir = -dir;
      Move({x, 0});
      ++n;
    }
    return n;
  }
};

TEST(BrushMachine, PrepFreezesTheScrubbingAndSlidesTheBrushesIn) {
  BrushRig rig;
  ASSERT_NE(rig.entry(), nullptr);
  EXPECT_EQ(rig.entry()->animationName(), "seam2");
  EXPECT_EQ(rig.currentPhase->timeScale, 0.0f);
  EXPECT_FLOAT_EQ(rig.brush().animTime, 2.0f);
  EXPECT_FALSE(rig.brush().executing);
  ASSERT_TRUE(rig.Ready());
  EXPECT_NEAR(rig.Now(), 0.5, 0.05);
  EXPECT_FLOAT_EQ(rig.b1->position().x, -1.0f);
  EXPECT_FLOAT_EQ(rig.b2->position().x, 1.0f);
  EXPECT_FLOAT_EQ(rig.b1->position().y, 1.0f);
  EXPECT_TRUE(rig.hand->activeSelf());
  rig.Run(1.0);
  EXPECT_EQ(rig.entry()->TrackTime, 0.0f) << "the scrubbing does not play by itself";

  const size_t mark = rig.Mark();
  rig.Press({0, 0});
  EXPECT_FALSE(rig.hand->activeSelf());
  EXPECT_TRUE(rig.brush().dragging);
  EXPECT_EQ(rig.body1->sprite, rig.spin);
  EXPECT_EQ(rig.body2->sprite, rig.spin);
  EXPECT_TRUE(rig.twirl->isPlaying());
  EXPECT_EQ(rig.Sounds("sfx", rig.loop, mark), 1);
  rig.Release({0, 0});
  EXPECT_FALSE(rig.brush().dragging);
  EXPECT_EQ(rig.body1->sprite, rig.idle);
  EXPECT_FALSE(rig.twirl->isPlaying());
  EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), 1);
}

TEST(BrushMachine, BrushOneFollowsAndBrushTwoGoesAgainstAtEightyPercent) {
  BrushRig rig;
  ASSERT_TRUE(rig.Ready());
  rig.Press({-2, 0});
  rig.Move({-1, 0});
  EXPECT_NEAR(rig.b1->position().x, 0.0f, 1e-4f) << "1 unit right";
  EXPECT_NEAR(rig.b2->position().x, 0.2f, 1e-4f) << "0.8 units left";
  EXPECT_FLOAT_EQ(rig.b1->position().y, 1.0f);
  const float scrubbed = rig.brush().timePassed;
  EXPECT_GT(scrubbed, 0.0f);
  // A vertical drag moves nothing and scrubs nothing.
  const size_t mark = rig.Mark();
  rig.Move({-1, 3});
  EXPECT_NEAR(rig.b1->position().x, 0.0f, 1e-4f);
  EXPECT_EQ(rig.brush().timePassed, scrubbed);
  EXPECT_TRUE(rig.Fills(mark).empty());
  // Far to the right: brush 1 stops at +3, brush 2 at -2 ...
  rig.Move({4, 0});
  EXPECT_FLOAT_EQ(rig.b1->position().x, 3.0f);
  EXPECT_FLOAT_EQ(rig.b2->position().x, -2.0f);
  const float atLimit = rig.brush().timePassed;
  const float track = rig.entry()->TrackTime;
  // ... and dragging further there advances nothing.
  rig.Move({5, 0});
  rig.Move({5.5f, 0});
  EXPECT_EQ(rig.brush().timePassed, atLimit);
  EXPECT_EQ(rig.entry()->TrackTime, track);
  // Coming back moves at once (the travel counts from the last frame, not from the press).
  rig.Move({5, 0});
  EXPECT_NEAR(rig.b1->position().x, 2.5f, 1e-4f);
  EXPECT_GT(rig.brush().timePassed, atLimit);
}

TEST(BrushMachine, BrushTimeSecondsOfTravelPlayTheWholeAnimation) {
  struct Case {
    const char* anim;
    float brushTime;
    double frame;
  };
  const Case cases[] = {{"seam2", 5.0f, 1.0 / 60.0}, {"seam1", 5.0f, 0.02}, {"seam1", 2.0f, 1.0 / 60.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.anim) + " in " + std::to_string(c.brushTime) + " s");
    BrushRig rig(c.anim, 1.0f, c.brushTime, c.frame);
    ASSERT_TRUE(rig.Ready());
    rig.Press({0, 0});
    const size_t mark = rig.Mark();
    const int frames = rig.Scrub([&] { return !rig.brush().executing; }, 100000);
    EXPECT_NEAR(frames * c.frame, c.brushTime, 1.5 * c.frame) << frames << " travelling frames";
    // The frame that reaches the end shows a full bar, which ticks it off.
    EXPECT_GE(rig.Fills(mark).back(), 1.0f);
    EXPECT_EQ(rig.panel->currentStepProgress, 1);
    EXPECT_EQ(rig.currentPhase->timeScale, 1.0f);
  }
}

TEST(BrushMachine, TheEndSlidesTheBrushesOutAndCompletesOnce) {
  BrushRig rig("seam1", 1.0f, 1.0f);
  ASSERT_TRUE(rig.Ready());
  rig.Press({0, 0});
  rig.Scrub([&] { return !rig.brush().executing; }, 1000);
  ASSERT_FALSE(rig.brush().executing);
  // A release after the end does nothing: the spin look and the effects leave with the brushes.
  const size_t mark = rig.Mark();
  rig.Release({0, 0});
  EXPECT_EQ(rig.body1->sprite, rig.spin);
  EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), 0);
  rig.Run(1.05);
  EXPECT_NEAR(rig.b1->position().x, -12.0f, 1e-3f);
  EXPECT_NEAR(rig.b2->position().x, 12.0f, 1e-3f);
  EXPECT_EQ(rig.level->completions, 0) << "the camera's return comes first";
  rig.Run(1.1);
  EXPECT_EQ(rig.level->completions, 1);
  rig.Run(1.0);
  EXPECT_EQ(rig.level->completions, 1);
}

// Counts the mirror flips of the first body while the pointer is held for `seconds`.
int FlipsWhileHeld(BrushRig& rig, double seconds) {
  int flips = 0;
  float last = rig.body1->transform().localScale().x;
  rig.RunUntil(
      [&] {
        const float now = rig.body1->transform().localScale().x;
        if (now != last) ++flips;
        last = now;
        return false;
      },
      seconds);
  return flips;
}

TEST(BrushMachine, OneSpinRoutinePerStepFlipsTheBodiesWhileHeld) {
  BrushRig rig;
  ASSERT_TRUE(rig.Ready());
  rig.Press({0, 0});
  EXPECT_TRUE(rig.brush().started);
  EXPECT_LT(rig.body1->transform().localScale().x, 0.0f) << "the first flip comes with the press";
  const int held = FlipsWhileHeld(rig, 1.0);
  EXPECT_NEAR(held, 5, 1) << "every 0.2 s";
  // Released: at most one more flip, then none.
  rig.Release({0, 0});
  EXPECT_LE(FlipsWhileHeld(rig, 1.0), 1);
  // Pressed again, several times: still one routine, so still one flip per 0.2 s.
  for (int i = 0; i < 3; ++i) {
    rig.Press({0, 0});
    rig.Release({0, 0});
  }
  rig.Press({0, 0});
  EXPECT_NEAR(FlipsWhileHeld(rig, 1.0), 5, 1);
  EXPECT_FLOAT_EQ(std::fabs(rig.body2->transform().localScale().x), 1.0f);
}

TEST(BrushMachine, AMissingOrEmptyAnimationIsNamedAndTheFirstStrokeFinishes) {
  struct Case {
    const char* anim;
    const char* line;
  };
  const Case cases[] = {
      {"brush_missing", "BrushMachine: 'brush_missing' is not an animation of 'CurrentPhase'"},
      {"idle", "BrushMachine: 'idle' of 'CurrentPhase' has no length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anim);
    BrushRig rig(c.anim);
    EXPECT_TRUE(rig.Logged(c.line));
    ASSERT_TRUE(rig.Ready()) << "the brushes still arrive";
    rig.Press({0, 0});
    rig.Move({0.5f, 0});
    EXPECT_FALSE(rig.brush().executing);
    EXPECT_EQ(rig.panel->currentStepProgress, 1);
    rig.Run(2.5);
    EXPECT_EQ(rig.level->completions, 1);
  }
}

// The built-in player through the pointer only: it keeps brush 1 travelling, never pressed
// against a limit, at a human speed, until the scrubbing is done.
TEST(BrushMachinePlayer, KeepsBrushOneTravellingUntilDone) {
  BrushRig rig("seam1", 0.7f, 3.0f, 1.0 / 60.0, 4, true);
  ASSERT_TRUE(rig.Ready());
  int atLimit = 0;
  float fastest = 0.0f;
  float last = rig.b1->position().x;
  const bool done = rig.RunUntil(
      [&] {
        const float x = rig.b1->position().x;
        if (rig.brush().executing && rig.brush().dragging) {
          if (std::fabs(x) >= rig.brush().maxX1 - 1e-4f) ++atLimit;
          fastest = std::max(fastest, std::fabs(x - last) * 60.0f);
        }
        last = x;
        return rig.level->completions == 1;
      },
      20.0);
  ASSERT_TRUE(done) << "scrubbed " << rig.brush().timePassed << " of " << rig.brush().animTime << " s";
  EXPECT_EQ(atLimit, 0);
  EXPECT_LE(fastest, autoplay::BrushMachinePlayer::kSpeed * 1.15f * 1.05f);
  EXPECT_GT(fastest, 1.0f);
  EXPECT_FALSE(rig.driver->finger.down());
}

}  // namespace
}  // namespace ls::game
