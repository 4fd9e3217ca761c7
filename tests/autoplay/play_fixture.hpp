// A small stage for the player's tests: a headless engine with the pointer, tweens, physics, a
// main camera (half height 10 over a 1080x1920 screen), the game's data, game and audio
// controllers, and a level object whose script the test picks.
#pragma once

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/platform/screen.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/install.hpp"

namespace ls::autoplay::testing {

struct PlayFixture {
  explicit PlayFixture(uint64_t seed = 1) : engine(std::make_unique<VirtualClock>(), seed) {
    engine.log().set_stderrEnabled(false);
    engine.AddSystem(std::make_unique<Prefs>(""), {});
    engine.AddSystem(std::make_unique<Screen>(1080, 1920), {});
  }
  // The Events systems after the test's own feeders (the player ticks before the pointer).
  void AddEngine() {
    pointer = &engine.AddSystem(std::make_unique<Pointer>(engine), {Phase::Events});
    engine.AddSystem(std::make_unique<UiSystem>(engine), {Phase::Events});
    Physics2D::Install(engine);
    engine.AddSystem(std::make_unique<TweenManager>(engine), {Phase::Tweens});
    game::RegisterGameTypes(engine);
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().set_position({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 10.0f;
    GameObject& controllers = engine.CreateObject("GameControllers");
    controllers.AddComponent<game::DataController>();
    controllers.AddComponent<game::GameController>();
    controllers.AddComponent<game::AudioController>();
    engine.Frame();
  }
  // The vehicle: a box collider of `size` at the origin.
  BoxCollider2D& AddCar(Vec2 size) {
    GameObject& car = engine.CreateObject("Car");
    BoxCollider2D& box = car.AddComponent<BoxCollider2D>();
    box.size = size;
    return box;
  }
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) engine.Frame();
  }
  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.Frame();
    }
    return done();
  }

  Engine engine;
  Pointer* pointer = nullptr;
};

}  // namespace ls::autoplay::testing
