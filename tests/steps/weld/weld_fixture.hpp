// A small stage for the Weld and Hammer tests: a headless engine (frame step chosen by the test)
// with the pointer and its script, physics, tweens, skeletons, offline audio, a main camera of
// half height 10 over a 1080x1920 screen, the game's data, game, audio and UI controllers with a
// bare gameplay panel (so progress reaches the trace), and a vehicle: a 7 x 3 box collider under
// a skeleton whose animations "seam2" (2 s), "seam1" (1 s) and "idle" the weld can play.
// Step objects and their level are built in code by each test. Every trace line and log line is
// kept; the helpers below read them (progress fills, logged parts) and put the scripted pointer at
// a world point for one frame. The other step folders' stages build on this one.
// With a StepDriver the built-in player's finger plays the step through the pointer only.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "autoplay/finger.hpp"
#include "autoplay/step_player.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/platform/screen.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/skeletal/skeletal_system.hpp"
#include "engine/skeletal/skeleton_json.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "game/install.hpp"

namespace ls::game::testing {

inline const char* kWeldCarSkeleton = R"json({
  "skeleton": {"name": "car"},
  "bones": [{"name": "root"}, {"name": "seam", "parent": "root"}],
  "slots": [{"name": "seam", "bone": "seam", "attachment": "line"}],
  "skins": {"default": {"seam": {"line": {"type": "rect", "width": 2, "height": 0.1, "color": "#ffaa00"}}}},
  "animations": {
    "seam2": {"bones": {"seam": {"scale": [{"time": 0, "x": 0, "y": 1}, {"time": 2, "x": 1, "y": 1}]}}},
    "seam1": {"bones": {"seam": {"scale": [{"time": 0, "x": 0, "y": 1}, {"time": 1, "x": 1, "y": 1}]}}},
    "idle": {}
  }
})json";

// The built-in player's side, ticking before the pointer as the AutoPlayer does: while the step
// is executing its step player plays it; once it is not, the player stops and is dropped (a new
// one comes when the step is executing again, as for every pause of a tapped step).
struct StepDriver : EngineSystem {
  explicit StepDriver(Engine& e) : engine(e), finger(e) {}
  void Tick(Phase) override {
    BaseStep* s = step ? step() : nullptr;
    if (s != nullptr && s->executing) {
      if (!player) player = make();
      player->Play(*s, finger);
    } else if (player) {
      player->Stop(finger);
      player.reset();
    }
    if (Pointer* p = engine.GetSystem<Pointer>()) finger.Tick(*p);
  }
  Engine& engine;
  autoplay::Finger finger;
  std::function<BaseStep*()> step;
  std::function<std::unique_ptr<autoplay::StepPlayer>()> make;
  std::unique_ptr<autoplay::StepPlayer> player;
};

struct WeldStage {
  // `withPlayer`: a StepDriver (`driver`) feeds the pointer before the script does.
  explicit WeldStage(double frame = 1.0 / 60.0, uint64_t seed = 1, bool withPlayer = false)
      : engine(std::make_unique<VirtualClock>(frame), seed), frameStep(frame) {
    engine.log().set_stderrEnabled(false);
    engine.log().AddSink([this](LogLevel, std::string_view msg) { logs.emplace_back(msg); });
    engine.trace().AddListener([this](const nlohmann::json& line) { trace.push_back(line); });
    engine.AddSystem(std::make_unique<Prefs>(""), {});
    engine.AddSystem(std::make_unique<Screen>(1080, 1920), {});
    if (withPlayer) driver = &engine.AddSystem(std::make_unique<StepDriver>(engine), {Phase::Events});
    auto p = std::make_unique<Pointer>(engine);
    pointer = p.get();
    script = &engine.AddSystem(std::make_unique<PointerScript>(engine, *pointer), {Phase::Events});
    engine.AddSystem(std::move(p), {Phase::Events});
    engine.AddSystem(std::make_unique<UiSystem>(engine), {Phase::Events});
    Physics2D::Install(engine);
    engine.AddSystem(std::make_unique<TweenManager>(engine), {Phase::Tweens});
    std::string error;
    SkeletalSystem::Install(engine, "/nonexistent-assets")
        .AddData("car", ParseSkeletonData(nlohmann::json::parse(kWeldCarSkeleton), "car.json", error));
    AudioSystem::Install(engine);
    RegisterGameTypes(engine);

    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().set_position({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 10.0f;

    GameObject& controllers = engine.CreateObject("GameControllers");
    controllers.AddComponent<DataController>();
    controllers.AddComponent<GameController>();
    AudioController& audio = controllers.AddComponent<AudioController>();
    audio.sfxSource = Handle<AudioSource>(&controllers.AddComponent<AudioSource>());
    UIController& ui = controllers.AddComponent<UIController>();
    GameObject& panelObject = engine.CreateObject("GameplayPanel");
    panel = &panelObject.AddComponent<GameplayPanel>();
    ui.gameplayPanel = Handle<GameplayPanel>(panel);

    GameObject& carObject = engine.CreateObject("Car");
    car = &carObject.AddComponent<BoxCollider2D>();
    car->size = {7.0f, 3.0f};
    GameObject& phase = engine.CreateObject("CurrentPhase", &carObject.transform());
    currentPhase = &phase.AddComponent<SkeletonAnimation>();
    currentPhase->skeletonDataAsset = "car";
    currentPhase->AnimationName = "idle";
    currentPhase->loop = true;
    engine.Frame();
    DataController::Instance->camsize = 10.0f;
  }
  ~WeldStage() { engine.Quit(); }

  // A child point of `parent` (the tools' corner points, hide positions).
  Transform& Point(const char* name, Vec3 at, Transform* parent = nullptr) {
    GameObject& go = engine.CreateObject(name, parent);
    if (parent != nullptr)
      go.transform().set_localPosition(at);
    else
      go.transform().set_position(at);
    return go.transform();
  }
  BoxCollider2D& Box(const char* name, Vec2 center, Vec2 size, float z = 0.0f) {
    GameObject& go = engine.CreateObject(name);
    go.transform().set_position({center.x, center.y, z});
    BoxCollider2D& box = go.AddComponent<BoxCollider2D>();
    box.size = size;
    return box;
  }
  AudioClipPtr Clip(const std::string& name) { return MakeClip(name, 1, std::vector<float>(4800, 0.1f)); }

  Vec2 ToScreen(Vec2 world) const {
    const Vec3 s = Camera::main(const_cast<Engine&>(engine))->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
  }
  double Now() const { return script->Now(); }

  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / step() + 0.5);
    for (int i = 0; i < frames; ++i) engine.Frame();
  }
  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    const int frames = static_cast<int>(seconds / step() + 0.5);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.Frame();
    }
    return done();
  }
  double step() const { return frameStep; }

  std::vector<nlohmann::json> Events(const std::string& ev, size_t from = 0) const {
    std::vector<nlohmann::json> out;
    for (size_t i = from; i < trace.size(); ++i)
      if (trace[i].value("ev", "") == ev) out.push_back(trace[i]);
    return out;
  }
  // Sound events of one clip since `from` ("sfx" starts or "sfx_stop").
  int Sounds(const std::string& ev, const AudioClipPtr& clip, size_t from = 0) const {
    int n = 0;
    for (const auto& e : Events(ev, from))
      if (e.value("clip", "") == clip->name()) ++n;
    return n;
  }
  size_t Mark() const { return trace.size(); }
  // The progress bar's values since `from`, in order.
  std::vector<float> Fills(size_t from = 0) const {
    std::vector<float> out;
    for (const auto& e : Events("progress", from))
      if (e.contains("fill")) out.push_back(e.value("fill", 0.0f));
    return out;
  }
  bool Logged(const std::string& part) const { return LoggedCount(part) > 0; }
  int LoggedCount(const std::string& part) const {
    int n = 0;
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  // The car skeleton's current entry on track 0 (null when the track is empty).
  TrackEntry* entry() { return currentPhase->AnimationState().GetCurrent(0); }

  // One frame with the pointer put at a world point (press, move or release there).
  void Press(Vec2 w) {
    script->Press(Now() + step(), ToScreen(w));
    engine.Frame();
  }
  void Move(Vec2 w) {
    script->Move(Now() + step(), ToScreen(w));
    engine.Frame();
  }
  void Release(Vec2 w) {
    script->Release(Now() + step(), ToScreen(w));
    engine.Frame();
  }

  Engine engine;
  double frameStep = 1.0 / 60.0;
  Pointer* pointer = nullptr;
  PointerScript* script = nullptr;
  StepDriver* driver = nullptr;
  GameplayPanel* panel = nullptr;
  BoxCollider2D* car = nullptr;
  SkeletonAnimation* currentPhase = nullptr;
  std::vector<nlohmann::json> trace;
  std::vector<std::string> logs;
};

}  // namespace ls::game::testing
