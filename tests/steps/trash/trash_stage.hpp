// A small stage for the TrashCollect and AirBlow tests, on the weld tests' headless stage (camera
// of half height 10 over a 1080x1920 screen, controllers, a bare gameplay panel, a 7 x 3 vehicle
// box at the origin): gravity, the collider pointer events (pointer pixels through the main
// camera), a bin skeleton with the smoke animations, and the pickup and fall clips.
#pragma once

#include "../weld/weld_fixture.hpp"
#include "engine/physics/pointer_events.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace ls::game::testing {

inline const char* kBinSkeleton = R"json({
  "skeleton": {"name": "bin"},
  "bones": [{"name": "root"}],
  "animations": {
    "smoke2": {"bones": {"root": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 1.1, "y": 1}]}}},
    "smoke3": {"bones": {"root": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 1.1, "y": 1}]}}},
    "smoke4": {"bones": {"root": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.4, "x": 1.2, "y": 1}]}}},
    "stop1": {}, "stop2": {}
  }
})json";

struct TrashStage : WeldStage {
  explicit TrashStage(uint64_t seed = 1, bool withPlayer = false) : WeldStage(1.0 / 60.0, seed, withPlayer) {
    engine.GetSystem<Physics2D>()->set_gravity({0.0f, -9.81f});
    ColliderPointerEvents& events = ColliderPointerEvents::Install(engine);
    events.screenToWorld = [this](Vec2 s) {
      return Camera::main(engine)->ScreenToWorldPoint({s.x, s.y, 0.0f}).xy();
    };
    std::string error;
    engine.GetSystem<SkeletalSystem>()->AddData(
        "bin", ParseSkeletonData(nlohmann::json::parse(kBinSkeleton), "bin.json", error));
    AudioController& audio = *AudioController::Instance;
    audio.trash = pickup;
    audio.trashFall = fall;
  }
  SkeletonAnimation& Skeleton(const char* name, Transform& parent) {
    GameObject& go = engine.CreateObject(name, &parent);
    SkeletonAnimation& s = go.AddComponent<SkeletonAnimation>();
    s.skeletonDataAsset = "bin";
    return s;
  }
  // The current animation's name on track 0 ("" when none).
  static std::string Playing(SkeletonAnimation& s) {
    const TrackEntry* e = s.AnimationState().GetCurrent(0);
    return e != nullptr && e->animation() != nullptr ? e->animation()->name : "";
  }

  AudioClipPtr pickup = Clip("trash_pick"), fall = Clip("trash_fall");
};

}  // namespace ls::game::testing
