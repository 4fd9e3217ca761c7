// The WashMachine step on a small machines level under a scripted pointer: the arms swing by the
// horizontal travel since the press (clamped at maxAngle, recomputed every moved frame, an arm
// resting at 350 degrees starting at -10), trails grow only once the first nozzle has travelled
// drawDistance and keep at most 100 points, only the first nozzle covers, and 18 % of the grid
// fills the bar exactly and completes the step once.
#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/wash_machine_player.hpp"
#include "engine/core/type_registry.hpp"
#include "game/Gameplay/Steps/WashMachine.hpp"
#include "machines_fixture.hpp"

namespace ls::game {
namespace {

using testing::MachineLevel;
using testing::MachineStage;

constexpr Vec2 kPivot{0.0f, 4.0f};
constexpr float kArmLength = 4.0f;

// Where the nozzle of an arm hanging from kPivot is at `degrees` (counter-clockwise).
Vec2 NozzleAt(float degrees) {
  const float r = degrees * 3.14159265f / 180.0f;
  return kPivot + Vec2{kArmLength * std::sin(r), -kArmLength * std::cos(r)};
}

struct WashRig : MachineStage {
  std::vector<Transform*> arms;
  std::vector<LineRenderer*> trails;
  ParticleSystem* spray = nullptr;
  GameObject* hand = nullptr;

  // `arms` arms hang from kPivot (two gantries at the same place), each with a nozzle and a trail;
  // `nozzles` and `lines` may be fewer to test lists of unequal length.
  explicit WashRig(std::vector<std::vector<Vec2>> grid = {}, float sensitive = 5.0f,
                   float drawDistance = 0.1f, int armCount = 2, int nozzles = 2, int lines = 2,
                   double frame = 1.0 / 60.0, uint64_t seed = 1, bool withPlayer = false)
      : MachineStage(frame, seed, withPlayer) {
    WashMachine& w = level->wash;
    for (int i = 0; i < armCount; ++i) {
      Transform& gantry = Point("Gantry", {kPivot.x, kPivot.y, 0});
      Transform& arm = Point("Arm", {0, 1, 0}, &gantry);  // above its working place
      arms.push_back(&arm);
      w.pipes.emplace_back(&arm);
      if (i < nozzles) w.cleanPoints.emplace_back(&Point("Nozzle", {0, -kArmLength, 0}, &arm));
    }
    for (int i = 0; i < lines; ++i) {
      GameObject& go = engine.CreateObject("Trail");
      trails.push_back(&go.AddComponent<LineRenderer>());
      w.linePresets.emplace_back(trails.back());
    }
    spray = &Effect("Spray");
    w.waterVFXs.emplace_back(spray);
    hand = &engine.CreateObject("Hand");
    hand->SetActive(false);
    w.handTUT = Handle<GameObject>(hand);
    w.sensitive = sensitive;
    w.drawDistance = drawDistance;
    w.soundvfx = loop;
    w.finishAnim = "seam1";
    if (driver != nullptr) {
      driver->step = [this]() -> BaseStep* { return &level->wash; };
      driver->make = [this] { return std::make_unique<autoplay::WashMachinePlayer>(engine); };
    }
    Begin([grid](MachineLevel& l) {
      if (!grid.empty()) l.matrix = grid;
      l.wash.SetStepData(l, l.Counter());
      l.wash.PrepWash();
    });
  }
  WashMachine& wash() { return level->wash; }
  bool Ready() {
    return RunUntil([&] { return wash().executing; }, 3.0);
  }
  float Angle() const { return arms.front()->eulerAngles().z; }
};

TEST(WashMachine, ArmsMoveInAndTheStepIsReadyAfterTwoSeconds) {
  WashRig rig;
  const size_t cells = rig.level->matrix.size();
  ASSERT_GT(cells, 0u);
  EXPECT_EQ(rig.wash().cleaned.size(), cells);
  int total = 0;
  for (const auto& row : rig.level->matrix) total += static_cast<int>(row.size());
  EXPECT_EQ(rig.wash().cleanedTotal, total);
  // A press before the machine is ready hides the hint and starts nothing.
  rig.Press({0, 0});
  EXPECT_FALSE(rig.wash().dragging);
  EXPECT_FALSE(rig.spray->isPlaying());
  rig.Release({0, 0});
  rig.Run(1.1);
  for (Transform* arm : rig.arms) EXPECT_NEAR(arm->localPosition().y, 0.0f, 1e-5f);
  EXPECT_FALSE(rig.wash().executing);
  EXPECT_FALSE(rig.hand->activeSelf());
  ASSERT_TRUE(rig.Ready());
  EXPECT_NEAR(rig.Now(), 2.0, 0.05);
  EXPECT_TRUE(rig.hand->activeSelf());
  const size_t mark = rig.Mark();
  rig.Press({0, 0});
  EXPECT_FALSE(rig.hand->activeSelf());
  EXPECT_TRUE(rig.wash().dragging);
  EXPECT_TRUE(rig.spray->isPlaying());
  EXPECT_EQ(rig.Sounds("sfx", rig.loop, mark), 1);
  rig.Release({0, 0});
  EXPECT_FALSE(rig.wash().dragging);
  EXPECT_FALSE(rig.spray->isPlaying());
  EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), 1);
}

TEST(WashMachine, TheAngleComesFromTheHorizontalTravelSinceThePress) {
  WashRig rig;
  rig.wash().maxAngle = 30.0f;
  ASSERT_TRUE(rig.Ready());
  rig.Press({-4, 0});
  rig.Move({-3, 0});
  EXPECT_NEAR(rig.Angle(), 5.0f, 1e-4f);
  for (Transform* arm : rig.arms) EXPECT_NEAR(arm->eulerAngles().z, 5.0f, 1e-4f) << "every arm swings alike";
  // A vertical drag swings nothing, but counts as a move of the pointer.
  rig.Move({-3, 3});
  EXPECT_NEAR(rig.Angle(), 5.0f, 1e-4f);
  EXPECT_NEAR(rig.wash().mousePrevious.y, 3.0f, 1e-3f);
  // Far to the right the arms hold at the limit ...
  rig.Move({4, 0});
  EXPECT_NEAR(rig.Angle(), 30.0f, 1e-4f);
  rig.Move({5, 0});
  EXPECT_NEAR(rig.Angle(), 30.0f, 1e-4f);
  // ... and coming back leaves it at once: 5.5 units from the press is 27.5 degrees.
  rig.Move({1.5f, 0});
  EXPECT_NEAR(rig.Angle(), 27.5f, 1e-3f);
  rig.Move({-5, 0});
  EXPECT_NEAR(rig.Angle(), 355.0f, 1e-3f) << "-5 degrees";
  // A new press starts from the arm's angle: resting at -5 (355) it starts at -5, not 355.
  rig.Release({-5, 0});
  rig.Press({0, 0});
  EXPECT_NEAR(rig.wash().currentAngle, -5.0f, 1e-3f);
  rig.Move({-5, 0});
  EXPECT_NEAR(rig.Angle(), 360.0f - 30.0f, 1e-3f) << "held at -maxAngle";
}

TEST(WashMachine, AnArmRestingAt350StartsTheDragAtMinus10) {
  WashRig rig;
  ASSERT_TRUE(rig.Ready());
  for (Transform* arm : rig.arms) arm->set_eulerAngles({0, 0, 350});
  rig.Press({0, 0});
  EXPECT_FLOAT_EQ(rig.wash().currentAngle, -10.0f);
  rig.Move({1, 0});
  EXPECT_NEAR(rig.Angle(), 355.0f, 1e-3f) << "-10 + 5";
  // An angle up to 70 is taken as it is.
  rig.Release({1, 0});
  for (Transform* arm : rig.arms) arm->set_eulerAngles({0, 0, 70});
  rig.Press({0, 0});
  EXPECT_FLOAT_EQ(rig.wash().currentAngle, 70.0f);
  rig.Move({0.5f, 0});
  EXPECT_NEAR(rig.Angle(), 72.5f, 1e-3f);
  rig.Move({5, 0});
  EXPECT_NEAR(rig.Angle(), 90.0f, 1e-3f) << "70 + 25, held at maxAngle 90";
}

TEST(WashMachine, TrailPointsWaitForDrawDistanceAndKeepAtMostAHundred) {
  // The nozzle starts at the origin, the initial lastPoint: no point until it is 0.5 away.
  WashRig rig({}, 5.0f, 0.5f);
  ASSERT_TRUE(rig.Ready());
  rig.Press({0, 0});
  rig.Move({0.5f, 0});  // 2.5 degrees: the nozzle moves about 0.17
  EXPECT_EQ(rig.trails[0]->positionCount(), 0);
  EXPECT_EQ(rig.wash().lastPoint.x, 0.0f);
  rig.Move({2.0f, 0});  // 10 degrees: about 0.7 from the origin
  ASSERT_EQ(rig.trails[0]->positionCount(), 1);
  ASSERT_EQ(rig.trails[1]->positionCount(), 1);
  const Vec2 at = NozzleAt(10.0f);
  EXPECT_NEAR(rig.trails[0]->GetPosition(0).x, at.x, 1e-3f);
  EXPECT_NEAR(rig.trails[0]->GetPosition(0).y, at.y, 1e-3f);
  EXPECT_NEAR(rig.wash().lastPoint.x, at.x, 1e-3f);
  rig.Move({2.3f, 0});  // 1.5 degrees further: about 0.1 of travel, too little
  EXPECT_EQ(rig.trails[0]->positionCount(), 1);

  // A full trail keeps its length and drops its oldest point with every new one.
  WashMachine& w = rig.wash();
  for (int i = 0; i < 105; ++i)
    w.AddPoints({Vec2{static_cast<float>(i), 0.0f}, Vec2{0.0f, static_cast<float>(i)}});
  for (LineRenderer* trail : rig.trails) ASSERT_EQ(trail->positionCount(), WashMachine::kMaxTrailPoints);
  EXPECT_FLOAT_EQ(rig.trails[0]->GetPosition(0).x, 5.0f);
  EXPECT_FLOAT_EQ(rig.trails[0]->GetPosition(99).x, 104.0f);
  EXPECT_FLOAT_EQ(rig.trails[1]->GetPosition(99).y, 104.0f) << "each trail takes its own arm's point";
}

// 17 grid points where the nozzle is at 10 degrees, one where it is at 20, and 82 out of reach:
// the bar reads 17/18 after the first swing and exactly 1 after the second, which completes.
TEST(WashMachine, EighteenPercentFillsTheBarAndCompletesOnce) {
  std::vector<Vec2> reach(17, NozzleAt(10.0f));
  reach.push_back(NozzleAt(20.0f));
  WashRig rig({reach, std::vector<Vec2>(82, Vec2{0.0f, -50.0f})});
  ASSERT_TRUE(rig.Ready());
  const size_t mark = rig.Mark();
  rig.Press({-2, 0});
  rig.Move({0, 0});
  EXPECT_EQ(rig.wash().cleanedCount, 17);
  ASSERT_EQ(rig.Fills(mark).size(), 1u);
  EXPECT_NEAR(rig.Fills(mark).back(), 0.17f / 0.18f, 1e-5f);
  EXPECT_TRUE(rig.wash().executing);
  EXPECT_EQ(rig.panel->currentStepProgress, 0);
  rig.Move({2, 0});
  EXPECT_EQ(rig.wash().cleanedCount, 18);
  EXPECT_EQ(rig.Fills(mark).back(), 1.0f) << "exactly full at 18 %";
  EXPECT_EQ(rig.panel->currentStepProgress, 1);
  EXPECT_FALSE(rig.wash().executing);
  EXPECT_FALSE(rig.spray->isPlaying());
  EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), 1);
  for (LineRenderer* trail : rig.trails) EXPECT_FALSE(trail->gameObject().activeSelf());
  ASSERT_NE(rig.entry(), nullptr);
  EXPECT_EQ(rig.entry()->animationName(), "seam1");
  // Later input does nothing; the arms go back upright and up to -0.4 over 1 s.
  rig.Move({-4, 0});
  EXPECT_EQ(rig.Fills(mark).size(), 2u);
  rig.Run(1.1);
  for (Transform* arm : rig.arms) {
    EXPECT_NEAR(arm->localPosition().y, -0.4f, 1e-4f);
    const float z = arm->eulerAngles().z;
    EXPECT_NEAR(std::min(z, 360.0f - z), 0.0f, 1e-3f);
  }
  // Two arms, one completion: the wrapper's camera return (1 s) then the level's callback.
  rig.Run(1.1);
  EXPECT_EQ(rig.level->completions, 1);
  rig.Run(1.0);
  EXPECT_EQ(rig.level->completions, 1);
}

TEST(WashMachine, OnlyTheFirstNozzleCovers) {
  // The second arm's gantry stands 3 units to the right, so its nozzle passes over other points.
  const Vec2 second = NozzleAt(10.0f) + Vec2{3.0f, 0.0f};
  WashRig rig({{NozzleAt(10.0f), second}});
  rig.arms[1]->parent()->set_position({kPivot.x + 3.0f, kPivot.y, 0});
  ASSERT_TRUE(rig.Ready());
  rig.Press({0, 0});
  rig.Move({2, 0});
  EXPECT_EQ(rig.wash().cleanedCount, 1);
  EXPECT_TRUE(rig.wash().cleaned[0][0]);
  EXPECT_FALSE(rig.wash().cleaned[0][1]);
  EXPECT_NEAR(rig.trails[1]->GetPosition(0).x, second.x, 1e-3f) << "its trail is there";
}

TEST(WashMachine, ListsOfUnequalLengthAreNamedOnceAndTheShortestIsUsed) {
  WashRig rig({}, 5.0f, 0.1f, 2, 1, 2);
  EXPECT_EQ(rig.LoggedCount("WashMachine: 2 arms, 1 nozzle points and 2 trails"), 1);
  ASSERT_TRUE(rig.Ready());
  rig.Press({0, 0});
  rig.Move({2, 0});
  rig.Move({3, 0});
  EXPECT_EQ(rig.trails[0]->positionCount(), 2);
  EXPECT_EQ(rig.trails[1]->positionCount(), 0) << "no nozzle point for the second trail";
  EXPECT_EQ(rig.LoggedCount("WashMachine: 2 arms"), 1);
}

TEST(WashMachine, WithoutANozzleTheFirstSwingFinishes) {
  WashRig rig({}, 5.0f, 0.1f, 1, 0, 1);
  EXPECT_TRUE(rig.Logged("WashMachine: no nozzle points ('cleanPoints') in level 'Level6'"));
  ASSERT_TRUE(rig.Ready());
  rig.Press({0, 0});
  rig.Move({1, 0});
  EXPECT_FALSE(rig.wash().executing);
  EXPECT_EQ(rig.panel->currentStepProgress, 1);
  rig.Run(2.5);
  EXPECT_EQ(rig.level->completions, 1);
}

TEST(WashMachine, ALevelDestroyedBeforeTheArmsAreReadyRunsNothing) {
  WashRig rig;
  rig.Run(0.5);
  rig.engine.Destroy(rig.level->gameObject());
  rig.level = nullptr;
  const size_t mark = rig.Mark();
  rig.Run(3.0);
  for (const auto& e : rig.Events("step", mark)) EXPECT_NE(e.value("action", ""), "ready");
  EXPECT_FALSE(rig.hand->activeSelf());
}

TEST(Machines, RegisteredFieldsForLevelTemplates) {
  TypeRegistry fresh;
  RegisterMachineTypes(fresh);
  struct Kind {
    const std::type_info& type;
    const char* name;
    std::vector<const char*> fields;
  };
  const Kind kinds[] = {
      {typeid(WashMachine),
       "WashMachine",
       {"executing", "finishAnim", "soundvfx", "sensitive", "drawDistance", "pipes", "cleanPoints",
        "waterVFXs", "maxAngle", "linePresets", "cleanedCount", "cleanedTotal", "lastPoint", "currentAngle",
        "dragging", "handTUT"}},
      {typeid(BrushMachine),
       "BrushMachine",
       {"executing",   "soundvfx",   "startupAnim", "bodies",    "twirlsEffect", "idleSprite",
        "speenSprite", "speenDelay", "brush1",      "brush2",    "start1",       "start2",
        "maxX1",       "maxX2",      "sensitive",   "brushTime", "lastBrushPos", "dragging",
        "animTime",    "handTUT",    "started",     "timePassed"}},
      {typeid(DryMachine),
       "DryMachine",
       {"executing", "soundvfx", "cycle", "dryVFXs", "group1", "group2", "pipeLeft", "pipeRight", "minY",
        "maxY", "cycleTime", "forward", "dragging", "cycleCount", "started"}},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    const TypeInfo* info = fresh.Find(k.type);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, k.name);
    for (const char* f : k.fields) EXPECT_NE(info->FindField(fresh, f), nullptr) << f;
  }
}

// The built-in player through the pointer only. 30 grid points lie on the nozzle's arc between
// -40 and 40 degrees, 100 out of reach (23 % reachable): at 5 degrees per unit the swing needs more
// than the screen's width of finger travel, so the player also has to let go and grip again.
TEST(WashMachinePlayer, SwingsTheNozzleOverTheReachablePointsUntilDone) {
  std::vector<Vec2> arc;
  for (int i = 0; i < 30; ++i) arc.push_back(NozzleAt(-40.0f + 80.0f * static_cast<float>(i) / 29.0f));
  WashRig rig({arc, std::vector<Vec2>(100, Vec2{0.0f, -50.0f})}, 5.0f, 0.1f, 2, 2, 2, 1.0 / 60.0, 3, true);
  ASSERT_TRUE(rig.Ready());
  const Camera* cam = Camera::main(rig.engine);
  float fastest = 0.0f;
  Vec2 last = rig.driver->finger.position();
  bool wasDragging = false;
  const bool done = rig.RunUntil(
      [&] {
        const Vec2 now = rig.driver->finger.position();
        // The finger's speed within one grip (a new grip puts it down elsewhere).
        const bool dragging =
            rig.wash().dragging && rig.driver->finger.held() && !rig.pointer->GetMouseButtonDown();
        if (dragging && wasDragging) {
          const Vec2 a = cam->ScreenToWorldPoint({last.x, last.y, 0}).xy();
          const Vec2 b = cam->ScreenToWorldPoint({now.x, now.y, 0}).xy();
          fastest = std::max(fastest, (b - a).Magnitude() * 60.0f);
        }
        wasDragging = dragging;
        last = now;
        return rig.level->completions == 1;
      },
      40.0);
  ASSERT_TRUE(done) << "covered " << rig.wash().cleanedCount << " of " << rig.wash().cleanedTotal;
  EXPECT_GE(rig.wash().cleanedCount, 24) << "18 % of 130";
  EXPECT_LE(fastest, autoplay::WashMachinePlayer::kSpeed * 1.15f * 1.05f) << "a human speed";
  EXPECT_GT(fastest, 1.0f);
  int presses = 0;
  for (const auto& e : rig.Events("autoplay"))
    if (e.value("action", "") == "press") ++presses;
  EXPECT_GE(presses, 2) << "the swing took a second grip";
  EXPECT_FALSE(rig.driver->finger.down()) << "the finger lifted when the step was done";
}

TEST(WashMachinePlayer, TheAngleForAPointOnTheArc) {
  for (float a : {-60.0f, -10.0f, 0.0f, 25.0f, 80.0f})
    EXPECT_NEAR(autoplay::WashMachinePlayer::AngleFor(kPivot, {0.0f, -kArmLength}, NozzleAt(a)), a, 1e-3f)
        << a;
}

}  // namespace
}  // namespace ls::game
