// The shipped game on a headless engine: the app's engine systems (in-memory preferences, the
// screen, the pointer with its script, UI, physics, tweens, skeletons, offline audio), the service
// stand-ins and the real Main scene with its controllers, panels and level templates. Nothing is
// drawn. Every trace line is kept so tests can look at what happened and when.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/render/camera.hpp"

namespace ls::game {
class UIController;
class GameplayPanel;
class MainPanel;
class WinPanel;
class Level1;
}  // namespace ls::game

namespace ls::game::testing {

struct ShippedGameOptions {
  int width = 1080;
  int height = 1920;
  std::string ads;  // the `--ads` text for the simulated advert network
  uint64_t seed = 1;
};

class ShippedGame {
 public:
  explicit ShippedGame(const ShippedGameOptions& options = {});
  ~ShippedGame();

  void Run(double seconds);
  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.Frame();
    }
    return done();
  }

  UIController& ui() const;
  GameplayPanel& panel() const;
  MainPanel& mainPanel() const;
  WinPanel& winPanel() const;
  // The live level's Level1 script, or null.
  Level1* level1() const;

  // Presses start on the main panel (once it is ready) and waits until Level 1's first wash is
  // ready, picking option `water` of the water choice. False when a stage did not come.
  bool StartLevel1(int water = 0);
  bool WaitForStart(double seconds = 10.0);
  bool WaitForOptions(double seconds = 10.0);

  // Pointer moves only (no press, no release) from a to b over `seconds`, one per frame.
  void MoveAlong(double at, Vec2 a, Vec2 b, double seconds);
  // A world point in screen pixels through the main camera.
  Vec2 ToScreen(Vec2 world) const;
  // Trace lines of event `ev` seen from index `from` on.
  std::vector<nlohmann::json> Events(const std::string& ev, size_t from = 0) const;
  size_t Mark() const { return trace.size(); }

  Engine engine;
  Pointer* pointer = nullptr;
  PointerScript* script = nullptr;
  std::vector<nlohmann::json> trace;
  std::vector<std::string> logs;
  bool installed = false;
};

}  // namespace ls::game::testing
