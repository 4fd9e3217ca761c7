#include "game/install.hpp"

#include "engine/core/engine.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/SmartPool/SmartPool.hpp"

namespace ls::game {

void RegisterGameTypes(Engine& engine) {
  TypeRegistry& t = engine.types();
  t.Register<DataController>("DataController").Field("destroyOnLoad", &DataController::destroyOnLoad);
  t.Register<GameController>("GameController")
      .Field("destroyOnLoad", &GameController::destroyOnLoad)
      .Field("levels", &GameController::levels);
  t.Register<SmartPool>("SmartPool").Field("destroyOnLoad", &SmartPool::destroyOnLoad);
  t.Register<PoolIdentify>("PoolIdentify");
}

namespace {

// The main scene until the content files describe it: the controllers of the game core.
bool BuildMain(Engine& engine) {
  GameObject& controllers = engine.CreateObject("GameControllers");
  controllers.AddComponent<DataController>();
  controllers.AddComponent<GameController>();
  engine.CreateObject("SmartPool").AddComponent<SmartPool>();
  return true;
}

}  // namespace

bool InstallGame(Engine& engine, const GameOptions& options) {
  RegisterGameTypes(engine);
  engine.scenes().Register("Main", BuildMain);
  return engine.scenes().LoadSceneNow(options.firstScene);
}

}  // namespace ls::game
