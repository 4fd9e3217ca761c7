// The Weld step under a scripted pointer on a small level built in code: only a moving torch
// inside the weld area advances the frozen seam animation, by animTime / weldTime of each frame;
// the frame that finishes the seam ticks the bar before the completion handler; the loop sound
// stops on every release; a level destroyed mid-weld leaves nothing that runs.
#include "game/Gameplay/Steps/Weld.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/weld_player.hpp"
#include "engine/core/type_registry.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/Hammer.hpp"
#include "weld_fixture.hpp"

namespace ls::game {
namespace {

using testing::WeldStage;

// A one-step level: the weld starts on the first frame and takes the pointer as the levels do.
class WeldLevel : public ComponentT<WeldLevel, BaseLevel> {
 public:
  Weld weld;
  int completions = 0;
  void Start() override {
    BaseLevel::Start();
    const Handle<WeldLevel> me(this);
    weld.SetStepData(*this, [me] {
      if (me) ++me->completions;
    });
    weld.PrepWeld();
  }
  void Update() override {
    const Pointer* p = engine().GetSystem<Pointer>();
    if (GameController::Instance->isPaused) {
      weld.StopWelding();
      return;
    }
    if (p->GetMouseButtonDown())
      weld.StartWelding();
    else if (p->GetMouseButtonUp())
      weld.StopWelding();
    weld.Welding();
  }
};

constexpr Vec2 kAreaCenter{2.0f, -0.5f};

struct WeldRig : WeldStage {
  WeldLevel* level = nullptr;
  BoxCollider2D* area = nullptr;
  ParticleSystem* sparks = nullptr;
  GameObject* hand = nullptr;
  AudioClipPtr loop = Clip("weld_loop"), start = Clip("weld_start");

  explicit WeldRig(const std::string& anim = "seam2", float weldTime = 10.0f, double frame = 1.0 / 60.0,
                   uint64_t seed = 1, bool withPlayer = false)
      : WeldStage(frame, seed, withPlayer) {
    area = &Box("WeldArea", kAreaCenter, {2.0f, 1.2f});
    area->isTrigger = true;
    Transform& torch = Point("Torch", {0, -20, 0});
    GameObject& sparksObject = engine.CreateObject("Sparks", &torch);
    sparksObject.SetActive(false);
    sparks = &sparksObject.AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    sparksObject.SetActive(true);
    hand = &engine.CreateObject("Hand");
    hand->SetActive(false);
    GameObject& lo = engine.CreateObject("Level");
    level = &lo.AddComponent<WeldLevel>();
    level->car = Handle<Collider2D>(car);
    level->currentPhase = Handle<SkeletonAnimation>(currentPhase);
    Weld& w = level->weld;
    w.animName = anim;
    w.weldTime = weldTime;
    w.weldArea = Handle<Collider2D>(area);
    w.welder = Handle<Transform>(&torch);
    w.bound1 = Handle<Transform>(&Point("bound1", {-0.3f, -0.5f, 0}, &torch));
    w.bound2 = Handle<Transform>(&Point("bound2", {0.3f, 0.5f, 0}, &torch));
    w.weldVFX = Handle<ParticleSystem>(sparks);
    w.handTUT = Handle<GameObject>(hand);
    w.weldStart = start;
    w.weldsfx = loop;
    if (driver != nullptr) {
      driver->step = [this]() -> BaseStep* { return level != nullptr ? &level->weld : nullptr; };
      driver->make = [this] { return std::make_unique<autoplay::WeldPlayer>(engine); };
    }
    engine.Frame();  // the level's Start sets the step up
  }
  Weld& weld() { return level->weld; }
  // Presses on the arrived torch, so the pointer's world point is where the torch goes.
  Vec2 Grab() {
    const Vec2 at = weld().tool()->position().xy();
    Press(at);
    return at;
  }
  // Moves the torch in small circles around `center`, one move a frame.
  void Circle(Vec2 center, int frames, float radius = 0.3f) {
    for (int i = 0; i < frames; ++i) {
      const float a = static_cast<float>(i) * 0.7f;
      Move(center + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  }
  bool Ready() {
    return RunUntil([&] { return weld().executing; }, 3.0);
  }
};

TEST(Weld, SetUpFreezesTheSeamAndTheTorchArrives) {
  WeldRig rig;
  ASSERT_TRUE(rig.entry() != nullptr);
  EXPECT_EQ(rig.entry()->animationName(), "seam2");
  EXPECT_FALSE(rig.entry()->Loop);
  EXPECT_EQ(rig.currentPhase->timeScale, 0.0f);
  EXPECT_FLOAT_EQ(rig.weld().animTime, 2.0f);
  const size_t mark = rig.Mark();
  ASSERT_TRUE(rig.Ready());
  EXPECT_FLOAT_EQ(rig.weld().tool()->position().y, -0.5f);
  EXPECT_TRUE(rig.hand->activeSelf());
  EXPECT_EQ(rig.Sounds("sfx", rig.start, mark), 1);
  rig.Run(1.0);
  EXPECT_EQ(rig.entry()->TrackTime, 0.0f) << "the seam does not grow by itself";
  bool ready = false;
  for (const auto& e : rig.Events("step"))
    if (e.value("action", "") == "ready" && e.value("step", "") == "Weld") ready = true;
  EXPECT_TRUE(ready);
}

TEST(Weld, OnlyAMovingTorchInsideTheAreaWelds) {
  WeldRig rig;
  ASSERT_TRUE(rig.Ready());
  const Vec2 at = rig.Grab();
  EXPECT_FALSE(rig.hand->activeSelf());
  EXPECT_TRUE(rig.weld().dragging);
  // Outside the area (the torch rests beside it): sparks and sound, but nothing advances.
  size_t mark = rig.Mark();
  rig.Circle(at + Vec2{-1.0f, 0.0f}, 30);
  EXPECT_TRUE(rig.sparks->isPlaying());
  EXPECT_EQ(rig.Sounds("sfx", rig.loop), 1);
  EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), 0);
  EXPECT_EQ(rig.weld().timePassed, 0.0f);
  EXPECT_EQ(rig.entry()->TrackTime, 0.0f);
  EXPECT_TRUE(rig.Events("progress", mark).empty());
  // Inside, moving: every frame advances.
  rig.Circle(kAreaCenter, 30);
  const float welded = rig.weld().timePassed;
  EXPECT_GT(welded, 0.0f);
  EXPECT_FLOAT_EQ(rig.entry()->TrackTime, welded);
  // Held still inside: nothing more.
  mark = rig.Mark();
  rig.Run(1.0);
  EXPECT_EQ(rig.weld().timePassed, welded);
  EXPECT_FLOAT_EQ(rig.entry()->TrackTime, welded);
  EXPECT_TRUE(rig.Events("progress", mark).empty());
  EXPECT_TRUE(rig.weld().dragging);
  // Released: sparks and sound stop.
  rig.Release(kAreaCenter);
  EXPECT_FALSE(rig.weld().dragging);
  EXPECT_FALSE(rig.sparks->isPlaying());
  EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), 1);
}

TEST(Weld, TheWholeSeamTakesWeldTimeSecondsOfMovingWelding) {
  struct Case {
    const char* anim;
    float weldTime;
    double frame;
    float perFrame;  // animation seconds one moving frame adds
  };
  const Case cases[] = {
      {"seam2", 10.0f, 0.02, 0.004f},
      {"seam1", 2.0f, 1.0 / 60.0, 1.0f / 120.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anim);
    WeldRig rig(c.anim, c.weldTime, c.frame);
    ASSERT_TRUE(rig.Ready());
    rig.Grab();
    rig.Move(kAreaCenter);
    ASSERT_GT(rig.weld().timePassed, 0.0f);
    // The frames of one second of moving inside the area, one at a time.
    const float before = rig.weld().timePassed;
    rig.Move(kAreaCenter + Vec2{0.1f, 0.0f});
    EXPECT_NEAR(rig.weld().timePassed - before, c.perFrame, 1e-6f);
    int frames = 2;
    bool flip = false;
    while (rig.weld().executing && frames < 100000) {
      rig.Move(kAreaCenter + Vec2{flip ? 0.1f : -0.1f, 0.0f});
      flip = !flip;
      ++frames;
    }
    const double seconds = frames * c.frame;
    EXPECT_NEAR(seconds, c.weldTime, 1.5 * c.frame) << frames << " moving frames";
    EXPECT_GE(rig.entry()->TrackTime, rig.weld().animTime);
  }
}

TEST(Weld, TheLastFrameTicksTheBarBeforeTheCompletionHandler) {
  WeldRig rig("seam1", 1.0f);
  ASSERT_TRUE(rig.Ready());
  rig.Grab();
  const size_t mark = rig.Mark();
  bool flip = false;
  ASSERT_TRUE(rig.RunUntil(
      [&] {
        rig.script->Move(rig.Now() + rig.step(), rig.ToScreen(kAreaCenter + Vec2{flip ? 0.2f : -0.2f, 0}));
        flip = !flip;
        return !rig.weld().executing;
      },
      3.0));
  // In trace order: the bar's last fill (>= 1), then the completion handler's stop of the loop.
  int lastFill = -1, stop = -1;
  int fillFrame = -1, stopFrame = -1;
  for (size_t i = mark; i < rig.trace.size(); ++i) {
    const auto& e = rig.trace[i];
    if (e.value("ev", "") == "progress" && e.contains("fill")) {
      lastFill = static_cast<int>(i);
      fillFrame = e.value("frame", -1);
    }
    if (e.value("ev", "") == "sfx_stop" && e.value("clip", "") == "weld_loop" && stop < 0) {
      stop = static_cast<int>(i);
      stopFrame = e.value("frame", -1);
    }
  }
  ASSERT_GE(lastFill, 0);
  ASSERT_GE(stop, 0);
  EXPECT_GE(rig.trace[static_cast<size_t>(lastFill)].value("fill", 0.0f), 1.0f);
  EXPECT_LT(lastFill, stop);
  EXPECT_EQ(fillFrame, stopFrame) << "one frame: the bar reaches 1, then the animation completes";
  EXPECT_EQ(rig.panel->currentStepProgress, 1) << "the bar was ticked";
  EXPECT_EQ(rig.currentPhase->timeScale, 1.0f);
  EXPECT_FALSE(rig.sparks->isPlaying());
  // The torch leaves and hides; the level hears of it after the camera's return (1 s).
  EXPECT_EQ(rig.level->completions, 0);
  rig.Run(0.6);
  EXPECT_FALSE(rig.weld().tool()->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(rig.weld().tool()->position().y, -20.0f);
  rig.Run(1.1);
  EXPECT_EQ(rig.level->completions, 1);
  rig.Run(1.0);
  EXPECT_EQ(rig.level->completions, 1);
}

TEST(Weld, ReleaseStopsTheLoopSoundEvenBeforeTheTorchHasArrived) {
  WeldRig rig;
  ASSERT_FALSE(rig.weld().executing);
  // The same clip already looping (another tool sharing it): a press and release before the torch
  // is ready starts nothing, but the release still stops the loop.
  AudioController::Instance->PlaySFX(rig.loop, VFXPlayMode::Loop);
  const size_t mark = rig.Mark();
  rig.Press({0, -10});
  EXPECT_FALSE(rig.weld().dragging);
  EXPECT_EQ(rig.Sounds("sfx", rig.loop, mark), 0);
  rig.Release({0, -10});
  EXPECT_FALSE(rig.weld().executing);
  EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), 1);
  EXPECT_FALSE(rig.sparks->isPlaying());
}

TEST(Weld, ALevelDestroyedMidWeldLeavesNothingRunning) {
  WeldRig rig("seam1", 1.0f);
  ASSERT_TRUE(rig.Ready());
  rig.Grab();
  rig.Circle(kAreaCenter, 20);
  ASSERT_GT(rig.weld().timePassed, 0.0f);
  // Destroy the level with the seam one frame from its end, then let the skeleton complete it.
  rig.engine.Destroy(rig.level->gameObject());
  rig.level = nullptr;
  rig.engine.Frame();
  TrackEntry* e = rig.entry();
  ASSERT_NE(e, nullptr);
  rig.currentPhase->AnimationState().Update(1.0f);
  const size_t mark = rig.Mark();
  rig.Run(3.0);
  EXPECT_EQ(rig.Sounds("sfx_stop", rig.loop, mark), 0) << "no completion handler ran";
  EXPECT_EQ(rig.currentPhase->timeScale, 0.0f);
}

TEST(Weld, AMissingOrEmptySeamIsNamedAndTheFirstWeldFinishesTheStep) {
  struct Case {
    const char* anim;
    const char* line;
  };
  const Case cases[] = {
      {"seam_missing", "Weld: 'seam_missing' is not an animation of 'CurrentPhase'"},
      {"idle", "Weld: 'idle' of 'CurrentPhase' has no length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anim);
    WeldRig rig(c.anim);
    EXPECT_TRUE(rig.Logged(c.line));
    ASSERT_TRUE(rig.Ready()) << "the torch still arrives";
    rig.Grab();
    rig.Circle(kAreaCenter, 3);
    EXPECT_FALSE(rig.weld().executing);
    EXPECT_EQ(rig.panel->currentStepProgress, 1);
    rig.Run(2.0);
    EXPECT_EQ(rig.level->completions, 1);
  }
}

TEST(Weld, RegisteredFieldsForLevelTemplates) {
  TypeRegistry fresh;
  RegisterWeldTypes(fresh);
  const TypeInfo* weld = fresh.Find(typeid(Weld));
  const TypeInfo* hammer = fresh.Find(typeid(Hammer));
  ASSERT_NE(weld, nullptr);
  ASSERT_NE(hammer, nullptr);
  EXPECT_EQ(weld->name, "Weld");
  EXPECT_EQ(hammer->name, "Hammer");
  for (const char* f : {"executing", "finishAnim", "soundvfx", "animName", "weldTime", "weldArea", "welder",
                        "bound1", "bound2", "weldVFX", "handTUT", "weldStart", "weldsfx"})
    EXPECT_NE(weld->FindField(fresh, f), nullptr) << f;
  for (const char* f : {"executing", "soundvfx", "glassPieces", "glassVFX", "hammer", "hammerBody",
                        "hammerRotation", "hammerOrigin", "hammerVFX", "vfxStrength", "vfxAngleStrength",
                        "vfxMaxAngle", "hammerTUT", "hammerSound"})
    EXPECT_NE(hammer->FindField(fresh, f), nullptr) << f;
}

// The built-in player through the pointer only: it grabs the torch, brings it into the area and
// keeps it moving there at a human speed until the seam is done, then lifts the finger.
TEST(WeldPlayer, CompletesTheStepMovingTheTorchInsideTheArea) {
  WeldRig rig("seam1", 3.0f, 1.0 / 60.0, 3, true);
  ASSERT_TRUE(rig.Ready());
  const Camera* cam = Camera::main(rig.engine);
  Vec2 pressedAt{}, torchAtPress{};
  bool pressed = false;
  double dragStart = -1.0;
  int stillInside = 0;
  float fastest = 0.0f;
  Vec2 last = rig.weld().tool()->position().xy();
  const bool done = rig.RunUntil(
      [&] {
        if (rig.pointer->GetMouseButtonDown() && !pressed) {
          pressed = true;
          const Vec2 p = rig.pointer->pressPosition();
          pressedAt = cam->ScreenToWorldPoint({p.x, p.y, 0}).xy();
          torchAtPress = rig.weld().tool()->position().xy();
        }
        const Vec2 now = rig.weld().tool()->position().xy();
        if (rig.weld().dragging && rig.weld().executing) {
          if (dragStart < 0.0) dragStart = rig.Now();
          const float speed = (now - last).Magnitude() * 60.0f;
          fastest = std::max(fastest, speed);
          if (speed == 0.0f && rig.area->OverlapPoint(now) && rig.Now() > dragStart + 0.05) ++stillInside;
        }
        last = now;
        return rig.level->completions == 1;
      },
      20.0);
  ASSERT_TRUE(done) << "welded " << rig.weld().timePassed << " of " << rig.weld().animTime << " s";
  ASSERT_TRUE(pressed);
  EXPECT_LT((pressedAt - torchAtPress).Magnitude(), 0.05f) << "the finger went down on the torch";
  EXPECT_EQ(stillInside, 0) << "the torch never rested inside the area";
  EXPECT_LE(fastest, autoplay::WeldPlayer::kSpeed * 1.2f * 1.02f) << "a few world units per second";
  EXPECT_GT(fastest, 1.0f);
  EXPECT_FALSE(rig.driver->finger.down()) << "the finger lifted when the step was done";
}

TEST(WeldPlayer, SameSeedSameStroke) {
  auto run = [](uint64_t seed) {
    WeldRig rig("seam1", 2.0f, 1.0 / 60.0, seed, true);
    int frames = 0;
    rig.RunUntil(
        [&] {
          ++frames;
          return rig.level->completions == 1;
        },
        20.0);
    return std::make_pair(frames, rig.weld().tool()->position().x);
  };
  EXPECT_EQ(run(5), run(5));
}

}  // namespace
}  // namespace ls::game
