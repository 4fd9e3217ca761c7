// The Scrape and AirPump rigs: the weld tests' small stage (headless engine, scripted pointer,
// controllers with a bare gameplay panel, a 7 x 3 car whose skeleton has "seam2" (2 s), "seam1"
// (1 s) and the zero-length "idle"), plus a finished look (finishPhase, the same skeleton), a pump
// handle collider and a hint skeleton with "hint" (its authored first animation), "tire3" and
// "pump_2". Each rig builds a one-step level that routes the pointer as the levels do: pause
// stops, a press starts (Scrape) or taps (AirPump), a release stops, and the per-frame call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "autoplay/pump_player.hpp"
#include "autoplay/scrape_player.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/AirPump.hpp"
#include "game/Gameplay/Steps/Scrape.hpp"
// The weld stage takes the skeleton and step types from the headers above.
#include "steps/weld/weld_fixture.hpp"

namespace ls::game::testing {

inline const char* kHintSkeleton = R"json({
  "skeleton": {"name": "hint"},
  "bones": [{"name": "root"}, {"name": "hand", "parent": "root"}],
  "slots": [{"name": "hand", "bone": "hand", "attachment": "dot"}],
  "skins": {"default": {"hand": {"dot": {"type": "rect", "width": 0.5, "height": 0.5, "color": "#ffffff"}}}},
  "animations": {
    "hint": {"bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 0.3}]}}},
    "tire3": {"bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0.3, "y": 0}]}}},
    "pump_2": {"bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": -0.3, "y": 0}]}}}
  }
})json";

class ScrapeLevel : public ComponentT<ScrapeLevel, BaseLevel> {
 public:
  Scrape scrape;
  int completions = 0;
  void Start() override {
    BaseLevel::Start();
    const Handle<ScrapeLevel> me(this);
    scrape.SetStepData(*this, [me] {
      if (me) ++me->completions;
    });
  }
  void Update() override {
    const Pointer* p = engine().GetSystem<Pointer>();
    if (GameController::Instance->isPaused) {
      scrape.StopScraping();
      return;
    }
    if (p->GetMouseButtonDown())
      scrape.StartScraping();
    else if (p->GetMouseButtonUp())
      scrape.StopScraping();
    scrape.Scraping();
  }
};

class PumpLevel : public ComponentT<PumpLevel, BaseLevel> {
 public:
  AirPump pump;
  int completions = 0;
  void Start() override {
    BaseLevel::Start();
    const Handle<PumpLevel> me(this);
    pump.SetStepData(*this, [me] {
      if (me) ++me->completions;
    });
    pump.PrepPump();
  }
  void Update() override {
    if (GameController::Instance->isPaused) return;
    if (engine().GetSystem<Pointer>()->GetMouseButtonDown()) pump.PumpAir();
  }
};

// Shared by both rigs: the finished look, one frame's pointer actions at world points.
struct StepRig : WeldStage {
  SkeletonAnimation* finishPhase = nullptr;
  explicit StepRig(double frame, uint64_t seed, bool withPlayer) : WeldStage(frame, seed, withPlayer) {
    std::string error;
    engine.GetSystem<SkeletalSystem>()->AddData(
        "hint", ParseSkeletonData(nlohmann::json::parse(kHintSkeleton), "hint.json", error));
    GameObject& look = engine.CreateObject("FinishPhase", &car->transform());
    finishPhase = &look.AddComponent<SkeletonAnimation>();
    finishPhase->skeletonDataAsset = "car";
    finishPhase->AnimationName = "idle";
  }
  // Press, hold for `seconds` (frames of the rig's step), release.
  void Hold(double seconds, Vec2 at = {0, 0}) {
    Press(at);
    Run(seconds - step());
    Release(at);
  }
  void Tap(Vec2 w) {
    Press(w);
    Release(w);
  }
  std::string playing() {
    TrackEntry* e = entry();
    return e != nullptr ? e->animationName() : std::string();
  }
};

struct ScrapeConfig {
  std::string start = "seam1", action = "seam2", finish = "seam1";
  float scrapeTime = 3.0f;
  double frame = 1.0 / 60.0;
  uint64_t seed = 1;
  bool withPlayer = false;
};

struct ScrapeRig : StepRig {
  ScrapeLevel* level = nullptr;
  GameObject* hand = nullptr;
  AudioClipPtr loop = Clip("scrape_loop");

  explicit ScrapeRig(const ScrapeConfig& c = {}) : StepRig(c.frame, c.seed, c.withPlayer) {
    hand = &engine.CreateObject("Hand");
    hand->SetActive(false);
    GameObject& lo = engine.CreateObject("Level");
    level = &lo.AddComponent<ScrapeLevel>();
    level->car = Handle<Collider2D>(car);
    level->currentPhase = Handle<SkeletonAnimation>(currentPhase);
    level->finishPhase = Handle<SkeletonAnimation>(finishPhase);
    Scrape& s = level->scrape;
    s.startAnim = c.start;
    s.actionAnim = c.action;
    s.finishAnim = c.finish;
    s.scrapeTime = c.scrapeTime;
    s.handTUT = Handle<GameObject>(hand);
    s.soundvfx = loop;
    if (driver != nullptr) {
      driver->step = [this]() -> BaseStep* { return level != nullptr ? &level->scrape : nullptr; };
      driver->make = [this] { return std::make_unique<autoplay::ScrapePlayer>(engine); };
    }
    engine.Frame();  // the level's Start sets the step up
  }
  Scrape& scrape() { return level->scrape; }
  bool Ready() {
    return RunUntil([&] { return scrape().executing; }, 3.0);
  }
};

struct PumpConfig {
  std::vector<std::string> phases = {"seam1", "seam1", "seam1"};
  std::string start = "seam1", end = "seam1", finish = "seam2";
  int actualLevel = 3;
  uint64_t seed = 1;
  bool withPlayer = false;
};

constexpr Vec2 kHandleCenter{-4.0f, -4.0f};

struct PumpRig : StepRig {
  PumpLevel* level = nullptr;
  BoxCollider2D* handle = nullptr;
  SkeletonAnimation* hint = nullptr;
  AudioClipPtr stroke = Clip("pump_stroke");

  explicit PumpRig(const PumpConfig& c = {}) : StepRig(1.0 / 60.0, c.seed, c.withPlayer) {
    DataController::Instance->playerData.actualLevel = c.actualLevel;
    handle = &Box("PumpHandle", kHandleCenter, {1.0f, 2.0f});
    GameObject& hintObject = engine.CreateObject("PumpHint");
    hint = &hintObject.AddComponent<SkeletonAnimation>();
    hint->skeletonDataAsset = "hint";
    hint->AnimationName = "hint";
    hint->loop = true;
    hintObject.SetActive(false);
    GameObject& lo = engine.CreateObject("Level");
    level = &lo.AddComponent<PumpLevel>();
    level->car = Handle<Collider2D>(car);
    level->currentPhase = Handle<SkeletonAnimation>(currentPhase);
    level->finishPhase = Handle<SkeletonAnimation>(finishPhase);
    AirPump& p = level->pump;
    p.pumper = Handle<Collider2D>(handle);
    p.startAnim = c.start;
    p.endAnim = c.end;
    p.phases = c.phases;
    p.finishAnim = c.finish;
    p.pumpTUT = Handle<SkeletonAnimation>(hint);
    p.soundvfx = stroke;
    if (driver != nullptr) {
      driver->step = [this]() -> BaseStep* { return level != nullptr ? &level->pump : nullptr; };
      driver->make = [this] { return std::make_unique<autoplay::PumpPlayer>(engine); };
    }
    engine.Frame();  // the level's Start sets the step up
  }
  AirPump& pump() { return level->pump; }
  bool Ready() {
    return RunUntil([&] { return pump().executing; }, 3.0);
  }
  std::string hintPlaying() {
    TrackEntry* e = hint->AnimationState().GetCurrent(0);
    return e != nullptr ? e->animationName() : std::string();
  }
};

}  // namespace ls::game::testing
