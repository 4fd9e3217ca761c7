// A small machines level for the WashMachine, BrushMachine and DryMachine tests, on the weld
// tests' stage (headless engine, scripted pointer, controllers, gameplay panel, the 7 x 3 car with
// its "seam2" (2 s) and "seam1" (1 s) animations). The level holds the three machines and routes
// the pointer to all of them every frame, as the machines level does (press, then the release line
// in the same frame, then every per-frame call; only the stop calls while paused), so a step that
// is not executing sees the other steps' input too. Each rig sets up one machine's scene objects
// and starts that machine on the level's first frame.
#pragma once

#include <functional>
#include <string>

#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/BrushMachine.hpp"
#include "game/Gameplay/Steps/DryMachine.hpp"
#include "game/Gameplay/Steps/WashMachine.hpp"
#include "steps/weld/weld_fixture.hpp"

namespace ls::game::testing {

class MachineLevel : public ComponentT<MachineLevel, BaseLevel> {
 public:
  WashMachine wash;
  BrushMachine brush;
  DryMachine dry;
  int completions = 0;
  std::function<void(MachineLevel&)> begin;  // starts the machine under test

  void Start() override {
    BaseLevel::Start();
    if (begin) begin(*this);
  }
  std::function<void()> Counter() {
    const Handle<MachineLevel> me(this);
    return [me] {
      if (me) ++me->completions;
    };
  }
  void Update() override {
    const Pointer* p = engine().GetSystem<Pointer>();
    if (GameController::Instance->isPaused) {
      StopAll();
      return;
    }
    if (p->GetMouseButtonDown()) {
      wash.StartWashing();
      brush.StartBrushing();
      dry.StartDrying();
    }
    if (p->GetMouseButtonUp()) StopAll();
    wash.Washing();
    brush.Brushing();
    dry.Drying();
  }

 private:
  void StopAll() {
    wash.StopWashing();
    brush.StopBrushing();
    dry.StopDrying();
  }
};

struct MachineStage : WeldStage {
  MachineLevel* level = nullptr;
  AudioClipPtr loop = Clip("machine_loop");

  explicit MachineStage(double frame = 1.0 / 60.0, uint64_t seed = 1, bool withPlayer = false)
      : WeldStage(frame, seed, withPlayer) {
    GameObject& lo = engine.CreateObject("Level6");
    lo.SetActive(false);  // filled in by the rig before its first frame
    level = &lo.AddComponent<MachineLevel>();
    level->car = Handle<Collider2D>(car);
    level->currentPhase = Handle<SkeletonAnimation>(currentPhase);
    level->leftHidePos = Handle<Transform>(&Point("LeftHide", {-12, 0, 0}));
    level->rightHidePos = Handle<Transform>(&Point("RightHide", {12, 0, 0}));
  }
  // Runs the level's first frame: its Start calls `begin`.
  void Begin(std::function<void(MachineLevel&)> begin) {
    level->begin = std::move(begin);
    level->gameObject().SetActive(true);
    engine.Frame();
  }
  ParticleSystem& Effect(const char* name) {
    GameObject& go = engine.CreateObject(name);
    go.SetActive(false);
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    go.SetActive(true);
    return ps;
  }
};

}  // namespace ls::game::testing
