// A headless engine with an in-memory preferences store and the game's controllers.
#pragma once

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/install.hpp"

namespace ls::game::testing {

struct GameFixture {
  explicit GameFixture(uint64_t seed = 1) : engine(std::make_unique<VirtualClock>(), seed) {
    engine.log().set_stderrEnabled(false);
    prefs = &engine.AddSystem(std::make_unique<Prefs>(""), {});
    RegisterGameTypes(engine);
  }
  // Controllers on one object, as in the main scene; frame 0 runs their Start.
  GameObject& AddControllers() {
    GameObject& go = engine.CreateObject("GameControllers");
    go.AddComponent<DataController>();
    go.AddComponent<GameController>();
    engine.Frame();
    return go;
  }
  // Level templates: inactive-rooted objects named L1..Ln.
  void AddLevels(int n) {
    GameObject& root = engine.CreateObject("Templates");
    root.SetActive(false);
    for (int i = 1; i <= n; ++i)
      GameController::Instance->levels.emplace_back(
          engine.CreateObject("L" + std::to_string(i), &root.transform()));
  }
  PlayerData& data() { return DataController::Instance->playerData; }

  Engine engine;
  Prefs* prefs = nullptr;
};

}  // namespace ls::game::testing
