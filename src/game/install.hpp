// InstallGame: registers the game's component types with the engine's TypeRegistry and the
// game's scenes with its SceneManager, then loads the first scene. The app calls it once, after
// it has added the engine systems (prefs, pointer, tweens, physics, render, audio …).
#pragma once

#include <string>

namespace ls {
class Engine;
}

namespace ls::game {

struct GameOptions {
  std::string assetsDir;       // root of the game's content
  std::string firstScene = "Splash";
};

void RegisterGameTypes(Engine& engine);
// False when the first scene could not be built (the error is logged).
bool InstallGame(Engine& engine, const GameOptions& options);

}  // namespace ls::game
