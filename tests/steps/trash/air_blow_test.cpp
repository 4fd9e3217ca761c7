// The AirBlow step under a scripted pointer on a small level built in code: the blower slides in
// as the step is set; a leaf at exactly cleanRadius is blown and one just past it is not; several
// leaves reached by one move go in that frame and the bar jumps; a blower held still blows
// nothing until the pointer moves; a blown leaf flies away from the blower and hides 2 s later;
// the last leaf fills the bar and sends the blower down; and the built-in player clears them all.
#include <gtest/gtest.h>

#include "autoplay/blower_player.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/AirBlow.hpp"
#include "trash_stage.hpp"

namespace ls::game {
namespace {

using testing::TrashStage;

class BlowLevel : public ComponentT<BlowLevel, BaseLevel> {
 public:
  AirBlow blow;
  int completions = 0;
  void Start() override {
    BaseLevel::Start();
    const Handle<BlowLevel> me(this);
    blow.SetStepData(*this, [me] {
      if (me) ++me->completions;
    });
  }
  void Update() override {
    const Pointer* p = engine().GetSystem<Pointer>();
    if (GameController::Instance->isPaused) {
      blow.StopBlowing();
      return;
    }
    if (p->GetMouseButtonDown()) blow.StartBlowing();
    if (p->GetMouseButtonUp()) blow.StopBlowing();
    blow.Blowing();
  }
};

constexpr Vec2 kArrived{0.0f, 2.5f};  // where the blower stops on a 9:16 screen

struct BlowRig : TrashStage {
  BlowLevel* level = nullptr;
  Transform* blower = nullptr;
  Transform* hide = nullptr;
  GameObject* hand = nullptr;
  std::vector<Rigidbody2D*> leaves;
  AudioClipPtr loop = Clip("blower_loop");

  explicit BlowRig(std::vector<Vec2> at, float radius = 1.0f, uint64_t seed = 1, bool withPlayer = false)
      : TrashStage(seed, withPlayer) {
    blower = &Point("Blower", {0, -20, 0});
    Transform& b1 = Point("Bound1", {-0.5f, -0.5f, 0}, blower);
    Transform& b2 = Point("Bound2", {0.5f, 0.5f, 0}, blower);
    hide = &Point("DownHidePos", {0, -20, 0});
    hand = &engine.CreateObject("Hand");
    hand->SetActive(false);
    for (size_t i = 0; i < at.size(); ++i) {
      GameObject& go = engine.CreateObject("Leaf" + std::to_string(i));
      go.transform().set_position({at[i].x, at[i].y, 0.0f});
      Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
      rb.bodyType = RigidbodyType2D::Kinematic;
      rb.gravityScale = 0.0f;
      engine.CreateObject("Look", &go.transform());
      leaves.push_back(&rb);
    }
    GameObject& lo = engine.CreateObject("Level");
    level = &lo.AddComponent<BlowLevel>();
    level->car = Handle<Collider2D>(car);
    level->downHidePos = Handle<Transform>(hide);
    AirBlow& s = level->blow;
    s.blower = Handle<Transform>(blower);
    s.bound1 = Handle<Transform>(&b1);
    s.bound2 = Handle<Transform>(&b2);
    s.cleanRadius = radius;
    s.blowForce = 6.0f;
    s.handTUT = Handle<GameObject>(hand);
    s.soundvfx = loop;
    s.resetCameraState = false;
    for (Rigidbody2D* rb : leaves) s.trash.emplace_back(rb);
    if (driver != nullptr) {
      driver->step = [this]() -> BaseStep* { return level != nullptr ? &level->blow : nullptr; };
      driver->make = [this] { return std::make_unique<autoplay::BlowerPlayer>(engine); };
    }
    engine.Frame();
  }
  AirBlow& step() { return level->blow; }
  void Ready() {
    ASSERT_TRUE(RunUntil([&] { return step().executing; }, 1.0));
  }
};

TEST(AirBlow, TheBlowerSlidesInAsTheStepIsSetThenTheHintShows) {
  BlowRig rig({{5.0f, 5.0f}});
  EXPECT_EQ(rig.step().cleanedTotal, 1);
  EXPECT_EQ(rig.step().cleaned, (std::vector<bool>{false}));
  rig.Ready();
  EXPECT_NEAR(rig.blower->position().y, kArrived.y, 1e-4f);
  EXPECT_TRUE(rig.hand->activeSelf());
  // The press hides the hint.
  rig.script->Press(rig.Now() + 0.02, rig.ToScreen(kArrived));
  rig.Run(0.1);
  EXPECT_FALSE(rig.hand->activeSelf());
  EXPECT_TRUE(rig.step().dragging);
  EXPECT_EQ(rig.Sounds("sfx", rig.loop), 1);
}

// The reach test straight after a move, on leaves placed around the blower's resting point.
TEST(AirBlow, ALeafAtExactlyTheReachIsBlownAndSeveralGoInOneMove) {
  // Two leaves at exactly 1 from the blower, one just past it, one far off.
  BlowRig rig({{1.0f, 2.5f}, {0.0f, 3.5f}, {0.0f, 1.49f}, {-6.0f, -6.0f}});
  rig.Ready();
  rig.Run(0.05);
  const size_t mark = rig.Mark();
  rig.step().BlowCheck();
  EXPECT_EQ(rig.step().cleaned, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(rig.step().cleanedCount, 2);
  EXPECT_EQ(rig.Fills(mark), (std::vector<float>{0.5f}));
  // Sent straight away from the blower at blowForce; their looks hidden, the leaves still there.
  EXPECT_NEAR(rig.leaves[0]->velocity.x, 6.0f, 1e-4f);
  EXPECT_NEAR(rig.leaves[0]->velocity.y, 0.0f, 1e-4f);
  EXPECT_NEAR(rig.leaves[1]->velocity.y, 6.0f, 1e-4f);
  EXPECT_EQ(rig.leaves[0]->bodyType, RigidbodyType2D::Dynamic);
  EXPECT_EQ(rig.leaves[2]->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_FALSE(rig.leaves[0]->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_TRUE(rig.leaves[2]->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_TRUE(rig.leaves[0]->gameObject().activeSelf());
  rig.Run(1.9);
  EXPECT_TRUE(rig.leaves[0]->gameObject().activeSelf());
  EXPECT_GT(rig.leaves[0]->position().x, 5.0f);  // flew off to the right
  rig.Run(0.2);
  EXPECT_FALSE(rig.leaves[0]->gameObject().activeSelf());
  EXPECT_FALSE(rig.leaves[1]->gameObject().activeSelf());
  EXPECT_TRUE(rig.leaves[2]->gameObject().activeSelf());
  EXPECT_EQ(rig.step().cleanedCount, 2);
}

TEST(AirBlow, ABlowerHeldStillBlowsNothingUntilThePointerMoves) {
  BlowRig rig({{4.0f, 2.5f}, {-5.0f, -5.0f}});
  rig.Ready();
  rig.script->Press(rig.Now() + 0.02, rig.ToScreen(kArrived));
  rig.Run(0.1);
  ASSERT_TRUE(rig.step().dragging);
  // The leaf comes to lie right under the still blower.
  rig.leaves[0]->transform().set_position({rig.blower->position().x, rig.blower->position().y, 0.0f});
  rig.Run(0.5);
  EXPECT_EQ(rig.step().cleanedCount, 0);
  // A nudge of the finger moves the blower, and the leaf under it goes.
  rig.script->Move(rig.Now() + 0.02, rig.ToScreen(kArrived) + Vec2{3.0f, 0.0f});
  rig.Run(0.1);
  EXPECT_EQ(rig.step().cleanedCount, 1);
  EXPECT_EQ(rig.step().cleaned, (std::vector<bool>{true, false}));
}

TEST(AirBlow, TheLastLeafFillsTheBarAndSendsTheBlowerDown) {
  BlowRig rig({{2.0f, 2.5f}, {-2.0f, 2.5f}});
  rig.Ready();
  const size_t mark = rig.Mark();
  const Vec2 s = rig.ToScreen(kArrived);
  const double t = rig.Now() + 0.02;
  rig.script->Press(t, s);
  rig.script->Drag(t + 0.02, s, rig.ToScreen({2.0f, 2.5f}), 0.3);
  rig.script->Drag(t + 0.4, rig.ToScreen({2.0f, 2.5f}), rig.ToScreen({-2.0f, 2.5f}), 0.6);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.step().cleanedCount == 2; }, 2.0));
  EXPECT_FALSE(rig.step().executing);
  const auto fills = rig.Fills(mark);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.back(), 1.0f);
  EXPECT_GE(rig.Sounds("sfx_stop", rig.loop, mark), 1);
  EXPECT_EQ(rig.level->completions, 0);
  rig.Run(0.55);
  EXPECT_EQ(rig.level->completions, 1);
  EXPECT_NEAR(rig.blower->position().y, -20.0f, 1e-4f);
  // A late release finds the step done and changes nothing.
  rig.script->Release(rig.Now() + 0.02, s);
  rig.Run(0.5);
  EXPECT_EQ(rig.level->completions, 1);
  EXPECT_NEAR(rig.blower->position().y, -20.0f, 1e-4f);
}

// The level goes while the blower leaves and a leaf's hide is pending: nothing runs afterwards.
TEST(AirBlow, ALevelDestroyedMidStepLeavesNothingThatRuns) {
  BlowRig rig({{0.0f, 2.5f}});
  rig.Ready();
  rig.step().BlowCheck();
  ASSERT_FALSE(rig.step().executing);
  rig.engine.Destroy(rig.level->gameObject());
  rig.level = nullptr;
  rig.Run(2.5);
  EXPECT_TRUE(rig.leaves[0]->gameObject().activeSelf());
}

TEST(AirBlow, TheBuiltInPlayerBlowsEveryLeafAwayThroughThePointer) {
  struct Case {
    uint64_t seed;
    std::vector<Vec2> at;
  };
  const Case cases[] = {
      {1, {{-3.0f, 1.0f}, {2.0f, 0.0f}, {3.0f, 1.2f}}},
      // One leaf close to the view's edge, where the blower is held back by its corners.
      {5, {{-5.3f, 9.6f}, {5.0f, -8.0f}, {0.0f, 0.0f}, {-1.0f, -0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    BlowRig rig(c.at, 0.8f, c.seed, /*withPlayer=*/true);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.level->completions == 1; }, 30.0));
    EXPECT_EQ(rig.step().cleanedCount, static_cast<int>(c.at.size()));
    EXPECT_FALSE(rig.driver->finger.held());
  }
}

}  // namespace
}  // namespace ls::game
