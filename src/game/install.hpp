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
// False when the first scene could not be built (the error is logged). When the game has no scene
// of that name and `missingScene` is given, the reason goes there instead of to the log (the app
// names its option in one line).
bool InstallGame(Engine& engine, const GameOptions& options, std::string* missingScene = nullptr);

}  // namespace ls::game
