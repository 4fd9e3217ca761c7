// The Hammer step under scripted taps on a small level built in code: taps while the hammer is
// busy are ignored, a tap beside the glass only knocks, a tap on glass sounds the glass alone
// whatever else lies under it, shards hide 2 s after the last break, and the last
// break fills the bar and sends the hammer right.
#include "game/Gameplay/Steps/Hammer.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/hammer_player.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "weld_fixture.hpp"

namespace ls::game {
namespace {

using testing::WeldStage;

// A one-step level: the hammer starts on the first frame; a press while it is ready is a tap.
class HammerLevel : public ComponentT<HammerLevel, BaseLevel> {
 public:
  Hammer hammer;
  int completions = 0;
  void Start() override {
    BaseLevel::Start();
    // The completion handler holds a handle and tests it, so a call that comes after the level is
    // destroyed counts nothing instead of touching freed memory.
    const Handle<HammerLevel> me(this);
    hammer.SetStepData(*this, [me] {
      if (me) ++me->completions;
    });
    hammer.PrepHammer();
  }
  void Update() override {
    // A press counts only in the frame it happens and only while the step is executing; one made
    // while the hammer is busy is dropped, not kept for later.
    if (engine().GetSystem<Pointer>()->GetMouseButtonDown() && hammer.executing)
      hammer.Hammering(hammer.PointerWorld());
  }
};

struct HammerRig : WeldStage {
  HammerLevel* level = nullptr;
  std::vector<BoxCollider2D*> glass;
  std::vector<Rigidbody2D*> shards;
  Transform* origin = nullptr;
  Transform* hidePos = nullptr;
  AudioClipPtr breakSound = Clip("glass_break"), knock = Clip("hammer_knock");

  // Glass pieces at these points (1 x 1, inside the vehicle's box), at depth z.
  explicit HammerRig(std::vector<Vec2> pieces = {{-2.0f, 0.5f}, {2.0f, 0.5f}}, float z = -0.1f,
                     uint64_t seed = 1, bool withPlayer = false)
      : WeldStage(1.0 / 60.0, seed, withPlayer) {
    for (size_t i = 0; i < pieces.size(); ++i)
      glass.push_back(&Box(("Glass" + std::to_string(i)).c_str(), pieces[i], {1.0f, 1.0f}, z));
    for (int i = 0; i < 3; ++i) {
      GameObject& s = engine.CreateObject("Shard" + std::to_string(i));
      // Hidden from the start, so a shard that is active later can only have been shown by a
      // break.
      s.SetActive(false);
      shards.push_back(&s.AddComponent<Rigidbody2D>());
    }
    // Starts at y -20, below the camera's lower edge at -10, so the arrival at the origin point is
    // a real move.
    Transform& tool = Point("Hammer", {0, -20, 0});
    origin = &Point("HammerOrigin", {3, -4, 0});
    hidePos = &Point("RightHidePos", {15, 0, 0});
    GameObject& lo = engine.CreateObject("Level");
    level = &lo.AddComponent<HammerLevel>();
    level->car = Handle<Collider2D>(car);
    level->rightHidePos = Handle<Transform>(hidePos);
    Hammer& h = level->hammer;
    for (BoxCollider2D* g : glass) h.glassPieces.emplace_back(g);
    for (Rigidbody2D* s : shards) h.glassVFX.emplace_back(s);
    h.hammer = Handle<Transform>(&tool);
    // The head is a child of the tool, so the swing can turn it while the tool's own position
    // stays put; the tests check the two separately.
    h.hammerBody = Handle<Transform>(&Point("Head", {0, 0, 0}, &tool));
    h.hammerOrigin = Handle<Transform>(origin);
    h.hammerTUT = Handle<Transform>(&Point("Hint", {0, -3, 0}));
    h.vfxStrength = 2.0f;
    h.soundvfx = breakSound;
    h.hammerSound = knock;
    if (driver != nullptr) {
      // A null level reads as no step, which makes the driver stop and drop its player.
      driver->step = [this]() -> BaseStep* { return level != nullptr ? &level->hammer : nullptr; };
      driver->make = [this] { return std::make_unique<autoplay::HammerPlayer>(engine); };
    }
    // The level's Start runs in this frame and sets the step up, so all the fields above must be
    // filled before it.
    engine.Frame();
  }
  Hammer& hammer() { return level->hammer; }
  bool Ready() {
    return RunUntil([&] { return hammer().executing; }, 3.0);
  }
  // Only schedules the tap, one frame ahead plus `in`; it takes effect as later frames run. With
  // `in` 0.25 at 60 frames a second it lands about 0.267 s from now.
  void TapAt(Vec2 world, double in = 0.0) { script->Tap(Now() + step() + in, ToScreen(world)); }
  int Breaks(size_t from = 0) const {
    int n = 0;
    for (const auto& e : Events("step", from))
      if (e.value("action", "") == "break") ++n;
    return n;
  }
  // Hides the stage's Fills: a progress event without a fill shows up here as -1 instead of being
  // skipped, so an exact comparison would fail on it.
  std::vector<float> Fills(size_t from) const {
    std::vector<float> out;
    for (const auto& e : Events("progress", from)) out.push_back(e.value("fill", -1.0f));
    return out;
  }
};

TEST(Hammer, TheHammerArrivesAndTheHintRocks) {
  HammerRig rig;
  ASSERT_TRUE(rig.Ready());
  EXPECT_NEAR((rig.hammer().tool()->position() - rig.origin->position()).Magnitude(), 0.0f, 1e-4f);
  rig.Run(1.0);
  const float z = rig.hammer().hammerTUT->eulerAngles().z;
  EXPECT_GT(z, 0.5f);
  // The hint rocks up to 45 degrees; the extra 0.01 allows for float rounding.
  EXPECT_LE(z, 45.01f);
}

TEST(Hammer, TapsWhileTheHammerIsBusyAreIgnored) {
  HammerRig rig;
  ASSERT_TRUE(rig.Ready());
  // Taken after the arrival, so sounds and events from the set-up are not counted.
  const size_t mark = rig.Mark();
  rig.TapAt({-2.0f, 0.5f});
  rig.TapAt({2.0f, 0.5f}, 0.1);   // travelling
  rig.TapAt({2.0f, 0.5f}, 0.25);  // swinging
  rig.TapAt({2.0f, 0.5f}, 0.4);   // swinging back
  rig.Run(0.45);
  // Still busy at 0.45 s, which shows that the last tap, due at about 0.417 s, also fell in the
  // busy time.
  EXPECT_FALSE(rig.hammer().executing);
  rig.Run(0.3);
  EXPECT_TRUE(rig.hammer().executing);
  EXPECT_FALSE(rig.glass[0]->gameObject().activeSelf());
  EXPECT_TRUE(rig.glass[1]->gameObject().activeSelf());
  EXPECT_EQ(rig.Breaks(mark), 1);
  EXPECT_EQ(rig.Sounds("sfx", rig.breakSound, mark), 1);
  EXPECT_NEAR(rig.hammer().tool()->position().x, -2.0f, 1e-4f) << "the hammer stayed at the first tap";
  EXPECT_FALSE(rig.hammer().hammerTUT->gameObject().activeSelf()) << "the first tap hid the hint";
  EXPECT_NEAR(rig.hammer().hammerBody->eulerAngles().z, 0.0f, 1e-3f) << "the swing came back";
}

TEST(Hammer, ATapBesideTheGlassKnocksAndBreaksNothing) {
  struct Case {
    const char* name;
    Vec2 at;
    int knocks;
  };
  // The vehicle's box spans x -3.5 to 3.5 and y -1.5 to 1.5, and the glass spans y 0 to 1. So (0,
  // -1) hits the body alone, and (0, 6) hits nothing but is still on screen.
  const Case cases[] = {{"on the vehicle's body", {0.0f, -1.0f}, 1}, {"on the background", {0.0f, 6.0f}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HammerRig rig;
    ASSERT_TRUE(rig.Ready());
    const size_t mark = rig.Mark();
    rig.TapAt(c.at);
    rig.Run(0.7);
    EXPECT_TRUE(rig.hammer().executing);
    EXPECT_EQ(rig.Sounds("sfx", rig.knock, mark), c.knocks);
    EXPECT_EQ(rig.Sounds("sfx", rig.breakSound, mark), 0);
    EXPECT_EQ(rig.Breaks(mark), 0);
    for (BoxCollider2D* g : rig.glass) EXPECT_TRUE(g->gameObject().activeSelf());
    // A miss still reports progress once, with the unchanged fill of 0.
    EXPECT_EQ(rig.Fills(mark), std::vector<float>{0.0f}) << "the progress stays where it was";
    EXPECT_EQ(rig.panel->currentStepProgress, 0);
  }
}

TEST(Hammer, ATapOnGlassMakesOneSoundTheGlassWhateverTheQueryOrder) {
  struct Case {
    const char* name;
    float glassZ;  // the query lists lower z first; the vehicle is at 0
  };
  const Case cases[] = {{"glass first", -0.1f}, {"vehicle first", 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HammerRig rig({{-2.0f, 0.5f}, {2.0f, 0.5f}}, c.glassZ);
    ASSERT_TRUE(rig.Ready());
    const size_t mark = rig.Mark();
    rig.TapAt({-2.0f, 0.5f});
    rig.Run(0.7);
    EXPECT_EQ(rig.Sounds("sfx", rig.knock, mark), 0);
    EXPECT_EQ(rig.Sounds("sfx", rig.breakSound, mark), 1);
    // Counts sound events of every clip, so a third sound would be caught too.
    EXPECT_EQ(rig.Events("sfx", mark).size(), 1u) << "one sound per tap";
    EXPECT_EQ(rig.Breaks(mark), 1);
    EXPECT_FALSE(rig.glass[0]->gameObject().activeSelf());
  }
}

TEST(Hammer, ShardsFlyUpAndHideTwoSecondsAfterTheLastBreak) {
  // The third piece is never tapped, so the second break does not finish the step.
  HammerRig rig({{-2.0f, 0.5f}, {2.0f, 0.5f}, {0.0f, 0.5f}});
  ASSERT_TRUE(rig.Ready());
  const Vec3 carAt = rig.car->transform().position();
  rig.TapAt({-2.0f, 0.5f});
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.glass[0]->gameObject().activeSelf(); }, 1.0));
  const double first = rig.Now();
  const float maxAngle = rig.hammer().vfxMaxAngle * Mathf::Deg2Rad;
  for (Rigidbody2D* s : rig.shards) {
    ASSERT_TRUE(s->gameObject().activeSelf());
    EXPECT_NEAR((s->transform().position().xy() - Vec2{-2.0f, 0.5f}).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(s->velocity.Magnitude(), 2.0f, 1e-4f);
    // For a launch of speed 2 within the cone, the upward part is at least 2 * cos(limit); a 60
    // degree limit, for example, would give 1.
    EXPECT_GE(s->velocity.y, 2.0f * std::cos(maxAngle) - 1e-4f) << "upwards, within the cone";
    EXPECT_LE(std::abs(s->angularVelocity), 30.0f);
  }
  EXPECT_NE(rig.shards[0]->velocity.x, rig.shards[1]->velocity.x) << "each shard its own direction";
  ASSERT_TRUE(rig.RunUntil([&] { return rig.hammer().executing; }, 1.0));
  rig.TapAt({2.0f, 0.5f});
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.glass[1]->gameObject().activeSelf(); }, 1.0));
  const double second = rig.Now();
  // The second break must come while the first 2 s are still running, or the checks below would
  // not show that it restarts the wait.
  ASSERT_LT(second - first, 2.0);
  // Past 2 s after the first break the shards still fly; 2 s after the second they are gone.
  rig.RunUntil([&] { return rig.Now() >= first + 2.1; }, 3.0);
  for (Rigidbody2D* s : rig.shards) EXPECT_TRUE(s->gameObject().activeSelf());
  // 0.05 s either side of the 2 s mark is three frames, enough to absorb frame rounding.
  rig.RunUntil([&] { return rig.Now() >= second + 1.95; }, 3.0);
  for (Rigidbody2D* s : rig.shards) EXPECT_TRUE(s->gameObject().activeSelf());
  rig.RunUntil([&] { return rig.Now() >= second + 2.05; }, 3.0);
  for (Rigidbody2D* s : rig.shards) EXPECT_FALSE(s->gameObject().activeSelf());
  EXPECT_NEAR((rig.car->transform().position() - carAt).Magnitude(), 0.0f, 1e-5f) << "the shake ended";
}

TEST(Hammer, TheLastBreakFillsTheBarAndTheHammerLeavesRight) {
  HammerRig rig;
  ASSERT_TRUE(rig.Ready());
  const size_t mark = rig.Mark();
  rig.TapAt({-2.0f, 0.5f});
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Breaks(mark) == 1 && rig.hammer().executing; }, 1.0));
  // Off centre on purpose: the piece spans x 1.5 to 2.5 and y 0 to 1, so this still hits.
  rig.TapAt({2.2f, 0.3f});
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Breaks(mark) == 2; }, 1.0));
  rig.Run(0.25);
  // One of two pieces gives 0.5, both give 1.
  EXPECT_EQ(rig.Fills(mark), (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(rig.panel->currentStepProgress, 1);
  EXPECT_FALSE(rig.hammer().executing);
  rig.Run(0.5);
  EXPECT_NEAR((rig.hammer().tool()->position() - rig.hidePos->position()).Magnitude(), 0.0f, 1e-4f);
  // About 0.75 s after the last break the hammer is already away, yet the level has not been told.
  EXPECT_EQ(rig.level->completions, 0) << "the camera comes back first";
  rig.Run(1.05);
  EXPECT_EQ(rig.level->completions, 1);
}

TEST(Hammer, ALevelDestroyedMidSwingLeavesNothingRunning) {
  HammerRig rig;
  ASSERT_TRUE(rig.Ready());
  rig.TapAt({-2.0f, 0.5f});
  // Six frames: the tap has been taken, but the glass is not yet struck.
  rig.Run(0.1);
  ASSERT_FALSE(rig.level->hammer.executing);
  rig.engine.Destroy(rig.level->gameObject());
  // The rig's pointer would dangle after the destroy; clearing it also keeps the driver's step
  // function valid.
  rig.level = nullptr;
  const size_t mark = rig.Mark();
  // Far longer than a whole tap takes, so a leftover tween or callback would have broken the glass
  // by now.
  rig.Run(2.0);
  EXPECT_TRUE(rig.glass[0]->gameObject().activeSelf());
  EXPECT_TRUE(rig.Events("sfx", mark).empty());
  EXPECT_TRUE(rig.Events("progress", mark).empty());
}

// The built-in player through the pointer only: one tap per piece, each after a reaction time
// and only while the hammer is ready, so no tap is wasted.
TEST(HammerPlayer, BreaksEveryPieceWithOneTapEach) {
  for (uint64_t seed : {1u, 9u}) {
    SCOPED_TRACE(seed);
    HammerRig rig({{-2.0f, 0.5f}, {2.0f, 0.5f}, {0.0f, -0.8f}}, -0.1f, seed, true);
    double readyAt = -1.0, firstPress = -1.0;
    const bool done = rig.RunUntil(
        [&] {
          // The condition runs once per frame, so both times are the first frame in which the
          // state was seen.
          if (readyAt < 0.0 && rig.hammer().executing) readyAt = rig.Now();
          if (firstPress < 0.0 && rig.pointer->GetMouseButtonDown()) firstPress = rig.Now();
          return rig.level->completions == 1;
        },
        15.0);
    ASSERT_TRUE(done) << rig.Breaks() << " breaks";
    EXPECT_EQ(rig.Breaks(), 3);
    // Three taps for three breaks leaves no room for a wasted one.
    EXPECT_EQ(rig.driver->finger.taps(), 3) << "no tap was ignored or missed";
    EXPECT_EQ(rig.Sounds("sfx", rig.knock), 0);
    EXPECT_GE(firstPress - readyAt, 0.3 - 1e-9) << "a person's reaction time";
    // The longest reaction is 0.7 s; two frames are added because both times are read at frame
    // steps.
    EXPECT_LE(firstPress - readyAt, 0.7 + 2.0 / 60.0);
  }
}

}  // namespace
}  // namespace ls::game
