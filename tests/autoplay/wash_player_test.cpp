// The Wash strategy against a real Wash step on a box collider with a coverage grid: the finger
// goes down on the nozzle, drags it at a human speed, and the step completes on its own
// threshold; the player's error for a step it has no strategy for names the step and the level.
#include "autoplay/wash_player.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/auto_player.hpp"
#include "autoplay/screen_reader.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Levels/Level1.hpp"
#include "game/Gameplay/Steps/Wash.hpp"
#include "play_fixture.hpp"

namespace ls::autoplay {
namespace {

using testing::PlayFixture;

// A one-step level: the wash starts on the first frame and takes the pointer as Level 1 does.
class WashOnlyLevel : public ComponentT<WashOnlyLevel, game::BaseLevel> {
 public:
  game::Wash wash;
  int waterLevel = 1;
  bool completed = false;
  void Start() override {
    BaseLevel::Start();
    const Handle<WashOnlyLevel> me(this);
    wash.SetStepData(*this, waterLevel, [me] { me->completed = true; });
    wash.PrepWash();
  }
  void Update() override {
    const Pointer* p = engine().GetSystem<Pointer>();
    if (p->GetMouseButtonDown())
      wash.StartWashing();
    else if (p->GetMouseButtonUp())
      wash.StopWashing();
    wash.Washing();
  }
};

// A level the player does not know, whose chain has not set up a step yet.
class IdleLevel : public ComponentT<IdleLevel, game::BaseLevel> {};

// Plays the level's wash with a WashPlayer, ticking before the pointer as the AutoPlayer does.
struct WashDriver : EngineSystem {
  WashDriver(Engine& e, WashOnlyLevel*& lvl) : engine(e), level(lvl), finger(e), player(e) {}
  void Tick(Phase) override {
    if (level != nullptr) {
      if (level->wash.executing)
        player.Play(level->wash, finger);
      else
        player.Stop(finger);
    }
    if (Pointer* p = engine.GetSystem<Pointer>()) finger.Tick(*p);
  }
  Engine& engine;
  WashOnlyLevel*& level;
  Finger finger;
  WashPlayer player;
};

struct WashStage : PlayFixture {
  WashOnlyLevel* level = nullptr;
  WashDriver* driver = nullptr;
  explicit WashStage(int waterLevel, uint64_t seed = 1) : PlayFixture(seed) {
    driver = &engine.AddSystem(std::make_unique<WashDriver>(engine, level), {Phase::Events});
    AddEngine();
    BoxCollider2D& car = AddCar({7.0f, 3.0f});
    GameObject& hose = engine.CreateObject("Hose");
    hose.transform().set_position({0, -20, 0});
    GameObject& b1 = engine.CreateObject("bound1", &hose.transform());
    b1.transform().set_localPosition({-0.4f, -0.6f, 0});
    GameObject& b2 = engine.CreateObject("bound2", &hose.transform());
    b2.transform().set_localPosition({0.4f, 0.6f, 0});
    GameObject& lo = engine.CreateObject("Level1");
    level = &lo.AddComponent<WashOnlyLevel>();
    level->car = Handle<Collider2D>(&car);
    level->waterLevel = waterLevel;
    level->wash.pipe = Handle<Transform>(&hose.transform());
    level->wash.bound1 = Handle<Transform>(&b1.transform());
    level->wash.bound2 = Handle<Transform>(&b2.transform());
    level->wash.cleanThreshold = 0.8f;
  }
};

TEST(WashPlayer, SweepsTheGridUntilTheStepCompletesAtAHumanSpeed) {
  for (int water : {1, 3}) {
    WashStage st(water);
    ASSERT_TRUE(st.RunUntil([&] { return st.level->wash.executing; }, 3.0)) << "the nozzle arrives";
    const Vec2 nozzle = st.level->wash.tool()->position().xy();
    const Camera* cam = Camera::main(st.engine);
    Vec2 pressedAt{};
    float fastest = 0.0f;
    Vec2 last = nozzle;
    bool pressed = false;
    const bool done = st.RunUntil(
        [&] {
          if (st.pointer->GetMouseButtonDown()) {
            pressed = true;
            const Vec3 w =
                cam->ScreenToWorldPoint({st.pointer->pressPosition().x, st.pointer->pressPosition().y, 0});
            pressedAt = {w.x, w.y};
          }
          const Vec2 now = st.level->wash.tool()->position().xy();
          if (st.level->wash.executing) fastest = std::max(fastest, (now - last).Magnitude() * 60.0f);
          last = now;
          return st.level->completed;
        },
        120.0);
    ASSERT_TRUE(done) << "water " << water << ": covered " << st.level->wash.cleanedCount << " of "
                      << st.level->wash.cleanedTotal;
    ASSERT_TRUE(pressed);
    EXPECT_LT((pressedAt - nozzle).Magnitude(), 0.05f) << "the finger went down on the nozzle";
    EXPECT_GE(st.level->wash.cleanedCount,
              static_cast<int>(0.8f * static_cast<float>(st.level->wash.cleanedTotal)));
    EXPECT_LE(fastest, WashPlayer::kSpeed * 1.15f * 1.02f) << "a few world units per second";
    EXPECT_GT(fastest, 1.0f);
    EXPECT_FALSE(st.driver->finger.down()) << "the finger lifted when the step was done";
  }
}

TEST(WashPlayer, PointsGivenUpAreTriedAgainWhenNothingElseIsLeft) {
  // A close camera keeps the car's ends out of the nozzle's reach, so the player gives those
  // points up; once the camera is back, the step still needs them and the player goes for them.
  WashStage st(1);
  Camera* cam = Camera::main(st.engine);
  ASSERT_NE(cam, nullptr);
  const float size = cam->orthographicSize;
  cam->orthographicSize = 2.5f;
  ASSERT_TRUE(st.RunUntil([&] { return st.level->wash.executing; }, 3.0));
  st.RunUntil([] { return false; }, 240.0);  // long enough to give every unreachable point up
  ASSERT_FALSE(st.level->completed) << "the ends were out of reach";
  cam->orthographicSize = size;
  EXPECT_TRUE(st.RunUntil([&] { return st.level->completed; }, 60.0))
      << "covered " << st.level->wash.cleanedCount << " of " << st.level->wash.cleanedTotal;
}

TEST(WashPlayer, SameSeedSameStroke) {
  auto run = [](uint64_t seed) {
    WashStage st(2, seed);
    int frames = 0;
    st.RunUntil(
        [&] {
          ++frames;
          return st.level->completed;
        },
        120.0);
    return frames;
  };
  EXPECT_EQ(run(5), run(5));
}

TEST(AutoPlayer, StopsWithAnErrorNamingAStepItCannotPlay) {
  PlayFixture f;
  AutoplayOptions o;
  o.levels = 1;
  AutoPlayer& player = AddAutoPlayer(f.engine, o);
  int code = -1;
  player.onDone = [&](int c) { code = c; };
  f.AddEngine();
  GameObject& lo = f.engine.CreateObject("Level6(Clone)");
  lo.AddComponent<IdleLevel>().car = Handle<Collider2D>(&f.AddCar({2, 2}));
  game::GameController::Instance->lvl = Handle<GameObject>(&lo);
  game::DataController::Instance->playerData.actualLevel = 6;
  f.Run(0.5);
  EXPECT_FALSE(player.done()) << "nothing to play yet is no error";
  f.engine.trace().Event("step", {{"action", "set"}, {"step", "Sandblaster"}});
  f.engine.Frame();
  ASSERT_TRUE(player.done());
  EXPECT_EQ(code, 1);
  EXPECT_EQ(player.error(), "Autoplay: no strategy for step 'Sandblaster' in Level6");
}

TEST(ScreenReader, ListsTheStepsOfARegisteredLevelFromItsFields) {
  PlayFixture f;
  f.AddEngine();
  GameObject& held = f.engine.CreateObject("Templates");
  held.SetActive(false);  // no Start: the level only has to exist
  GameObject& lo = f.engine.CreateObject("Level1", &held.transform());
  auto& l1 = lo.AddComponent<game::Level1>();
  std::vector<StepView> steps;
  ASSERT_TRUE(ListSteps(f.engine.types(), l1, steps));
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].step, &l1.wash);
  EXPECT_EQ(steps[1].step, &l1.foam);
  EXPECT_EQ(steps[2].step, &l1.wash2);
  for (const StepView& v : steps) EXPECT_EQ(v.name, "Wash");
  // A level type the registry does not know cannot be read.
  auto& idle = f.engine.CreateObject("Idle", &held.transform()).AddComponent<IdleLevel>();
  steps.clear();
  EXPECT_FALSE(ListSteps(f.engine.types(), idle, steps));
}

}  // namespace
}  // namespace ls::autoplay
