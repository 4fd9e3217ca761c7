// A small stage for the Filler tests: the player's headless engine (pointer, physics, tweens, a
// main camera of half height 10 over the screen, the data, game and audio controllers, offline
// audio) plus a UI
// controller with a bare gameplay panel, and a one-step level whose filler is built in code over a
// box area. The level routes the pointer to its filler as the level scripts do. Every trace line
// is kept, so a test can read the progress and sound events.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "autoplay/play_fixture.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/Filler.hpp"
#include "game/Gameplay/Steps/Trowel.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game::testing {

// A one-step level: the filler starts on the first frame and takes the pointer.
class FillerOnlyLevel : public ComponentT<FillerOnlyLevel, BaseLevel> {
 public:
  Filler filler;
  bool completed = false;
  double readyAt = -1.0;  // game seconds when the filler first accepted input
  void Start() override {
    BaseLevel::Start();
    const Handle<FillerOnlyLevel> me(this);
    filler.SetStepData(*this, [me] { me->completed = true; });
    filler.PrepFiller();
  }
  void Update() override {
    const Pointer* p = engine().GetSystem<Pointer>();
    if (p->GetMouseButtonDown())
      filler.StartFilling();
    else if (p->GetMouseButtonUp())
      filler.StopFilling();
    filler.Filling();
    if (filler.executing && readyAt < 0.0) readyAt = engine().time().timeAsDouble();
  }
};

struct FillerStage : autoplay::testing::PlayFixture {
  FillerOnlyLevel* level = nullptr;
  Transform* tool = nullptr;
  BoxCollider2D* area = nullptr;
  std::vector<nlohmann::json> events;

  explicit FillerStage(uint64_t seed = 1) : PlayFixture(seed) {
    engine.trace().AddListener([this](const nlohmann::json& e) { events.push_back(e); });
  }

  // The engine and controllers, then the area (a box of `areaSize` at the origin) and the tool
  // (resting at y -20 with its two corner points), and a level object holding the filler. The
  // level is created inactive: Begin() starts it once the test has set the filler's fields.
  void Build(Vec2 areaSize = {4.0f, 2.0f}) {
    AudioSystem::Install(engine);  // offline: loops are heard (and stopped) as on a device
    AddEngine();
    if (engine.types().Find("Filler") == nullptr) RegisterFillerTypes(engine.types());
    DataController::Instance->camsize = 10.0f;
    GameObject& uiObject = engine.CreateObject("UI");
    auto& ui = uiObject.AddComponent<UIController>();
    ui.gameplayPanel = Handle<GameplayPanel>(&engine.CreateObject("Gameplay").AddComponent<GameplayPanel>());
    area = &engine.CreateObject("Area").AddComponent<BoxCollider2D>();
    area->size = areaSize;
    GameObject& t = engine.CreateObject("Tool");
    tool = &t.transform();
    tool->set_position({0, -20, 0});
    GameObject& b1 = engine.CreateObject("bound1", tool);
    b1.transform().set_localPosition({-0.3f, -0.3f, 0});
    GameObject& b2 = engine.CreateObject("bound2", tool);
    b2.transform().set_localPosition({0.3f, 0.3f, 0});
    GameObject& lo = engine.CreateObject("Level");
    lo.SetActive(false);
    level = &lo.AddComponent<FillerOnlyLevel>();
    Filler& f = level->filler;
    f.fillArea = Handle<Collider2D>(area);
    f.filler = Handle<Transform>(tool);
    f.bound1 = Handle<Transform>(&b1.transform());
    f.bound2 = Handle<Transform>(&b2.transform());
    f.handTUT = Handle<GameObject>(&engine.CreateObject("Hand"));
    f.handTUT->SetActive(false);
    f.matrixCol = 4;
    f.matrixRow = 2;
    f.fillRadius = 0.5f;
    f.resetCameraState = false;
  }
  // Starts the level (SetStepData and PrepFiller run on its first frame).
  void Begin() {
    level->gameObject().SetActive(true);
    engine.Frame();
  }
  bool WaitReady(double seconds = 5.0) {
    return RunUntil([&] { return level->filler.executing; }, seconds);
  }
  // Puts the tool at `p` and runs the coverage check there, as a move of the tool does.
  void CheckAt(Vec2 p) {
    tool->set_position({p.x, p.y, 0});
    level->filler.FillCheck();
  }
  // The `fill` of the progress events since `mark`.
  std::vector<float> Progress(size_t mark = 0) const {
    std::vector<float> out;
    for (size_t i = mark; i < events.size(); ++i)
      if (events[i].value("ev", "") == "progress" && events[i].contains("fill"))
        out.push_back(events[i]["fill"].get<float>());
    return out;
  }
  // How many `ev` events (sfx or sfx_stop) name `clip` since `mark`.
  int Count(const std::string& ev, const AudioClipPtr& clip, size_t mark = 0) const {
    int n = 0;
    for (size_t i = mark; i < events.size(); ++i)
      if (events[i].value("ev", "") == ev && events[i].value("clip", "") == clip->name()) ++n;
    return n;
  }
  // The screen point of a world point under the main camera.
  Vec2 ToScreen(Vec2 world) const {
    const Vec3 s = Camera::main(const_cast<Engine&>(engine))->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
};

}  // namespace ls::game::testing
