/*
 * Builds the whole game on a virtual clock and drives it frame by frame for tests. The constructor
 * installs the engine systems, then the services, then the game, and runs one frame. After that
 * the waiting helpers step the engine until a condition holds or their time runs out, and buttons
 * are pressed by invoking their click handlers directly. Log messages and trace lines gather in
 * two vectors from the start of setup.
 */
#include "shipped_game.hpp"

#include <algorithm>

#include "engine/assets/asset_root.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/pointer_events.hpp"
#include "engine/platform/screen.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/skeletal/skeletal_system.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/Levels/Level1.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "game/UI/Panels/MainPanel.hpp"
#include "game/UI/Panels/WinPanel.hpp"
#include "game/install.hpp"
#include "services/install.hpp"

// The font stack (fontconfig, under the UI's labels) keeps caches for the process's life.
extern "C" const char* __lsan_default_suppressions();
// LeakSanitizer looks this hook up by its C name, hence the C linkage. Each line names a library
// whose leaks are left out of the report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace ls::game::testing {

ShippedGame::ShippedGame(const ShippedGameOptions& options)
    : engine(std::make_unique<VirtualClock>(), options.seed) {
  engine.log().set_stderrEnabled(false);
  engine.log().AddSink([this](LogLevel, std::string_view msg) { logs.emplace_back(msg); });
  engine.trace().AddListener([this](const nlohmann::json& line) { trace.push_back(line); });
  engine.AddSystem(std::make_unique<Prefs>(""), {});
  engine.AddSystem(std::make_unique<Screen>(options.width, options.height), {});
  // The script needs a reference to the pointer, so the pointer is built first but registered
  // after the script. Moving the unique_ptr does not move the object, so the raw pointer stays
  // valid while the engine owns it.
  auto p = std::make_unique<Pointer>(engine);
  pointer = p.get();
  script = &engine.AddSystem(std::make_unique<PointerScript>(engine, *pointer), {Phase::Events});
  engine.AddSystem(std::move(p), {Phase::Events});
  engine.AddSystem(std::make_unique<UiSystem>(engine), {Phase::Events});
  Physics2D::Install(engine);
  // The camera is looked up on each call, so a change of main camera is followed. Without one, the
  // screen point is passed through unchanged.
  ColliderPointerEvents::Install(engine).screenToWorld = [this](Vec2 s) {
    const Camera* cam = Camera::main(engine);
    return cam != nullptr ? cam->ScreenToWorldPoint({s.x, s.y, 0.0f}).xy() : s;
  };
  engine.AddSystem(std::make_unique<TweenManager>(engine), {Phase::Tweens});
  const std::string assets = ResolveAssetRoot(SourceTreeAssetDir()).string();
  SkeletalSystem::Install(engine, assets);
  AudioSystem::Install(engine);

  services::ServicesConfig sc;
  sc.adsSettings = options.ads;
  sc.screenWidth = options.width;
  sc.screenHeight = options.height;
  std::string error;
  // On failure the game is not installed and no frame runs. The reason is in logs, and installed
  // stays false, which StartLevel1 checks first.
  if (!services::InstallServices(engine, sc, &error)) {
    logs.push_back("test: services: " + error);
    return;
  }
  GameOptions go;
  go.assetsDir = assets;
  go.firstScene = "Main";
  installed = InstallGame(engine, go);
  engine.Frame();
}

// Quit runs here, in the body, because trace and logs are declared after engine and so are
// destroyed before it. Whatever the listeners receive during Quit still has somewhere to go.
ShippedGame::~ShippedGame() { engine.Quit(); }

void ShippedGame::Run(double seconds) {
  // Counts 60 frames to a second, rounded to the nearest: 0.01 s is 0.6 of a frame and runs one,
  // while 0.005 s runs none.
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) engine.Frame();
}

// These four accessors need a live UIController with its panels set, so they are not for use after
// a failed setup.
UIController& ShippedGame::ui() const { return *UIController::Instance; }
GameplayPanel& ShippedGame::panel() const { return *UIController::Instance->gameplayPanel; }
MainPanel& ShippedGame::mainPanel() const { return *UIController::Instance->mainPanel; }
WinPanel& ShippedGame::winPanel() const { return *UIController::Instance->winPanel; }

// Null while there is no controller, no level object or no Level1 on it, which lets RunUntil poll
// it during loading.
Level1* ShippedGame::level1() const {
  GameObject* lvl = GameController::Instance ? GameController::Instance->lvl.Get() : nullptr;
  return lvl != nullptr ? lvl->GetComponent<Level1>() : nullptr;
}

bool ShippedGame::WaitForStart(double seconds) {
  return RunUntil([this] { return mainPanel().startReady(); }, seconds);
}

bool ShippedGame::WaitForOptions(double seconds) {
  return RunUntil([this] { return panel().OptionsShown(); }, seconds);
}

// Each stage has its own limit: 10 s for the start button, 5 s for the level, 10 s for the options
// and 40 s for the wash, 65 s of game time at most. `water` must be a valid index into options.
bool ShippedGame::StartLevel1(int water) {
  if (!installed || !WaitForStart()) return false;
  mainPanel().startBtn->onClick.Invoke();
  if (!RunUntil([this] { return level1() != nullptr; }, 5.0) || !WaitForOptions()) return false;
  Button* b = panel().options[static_cast<size_t>(water)].Get();
  if (b == nullptr) return false;
  b->onClick.Invoke();
  return RunUntil([this] { return level1() != nullptr && level1()->wash.executing; }, 40.0);
}

void ShippedGame::MoveAlong(double at, Vec2 a, Vec2 b, double seconds) {
  const int n = std::max(1, static_cast<int>(seconds * 60.0));
  // Starts at 1, so `a` itself is not sent. Over 0.5 s there are 30 moves, the first 1/60 s after
  // `at` and the last on `b` at `at` + 0.5. With zero seconds a single move goes straight to `b`.
  // No frame is run here.
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    script->Move(at + seconds * static_cast<double>(t), a + (b - a) * t);
  }
}

Vec2 ShippedGame::ToScreen(Vec2 world) const {
  const Camera* cam = Camera::main(const_cast<Engine&>(engine));
  if (cam == nullptr) return {};
  return cam->WorldToScreenPoint({world.x, world.y, 0.0f}).xy();
}

std::vector<nlohmann::json> ShippedGame::Events(const std::string& ev, size_t from) const {
  std::vector<nlohmann::json> out;
  // Passing an earlier Mark() as `from` limits the search to lines added since. A line without an
  // "ev" key reads as "" and so matches no named event.
  for (size_t i = from; i < trace.size(); ++i)
    if (trace[i].value("ev", "") == ev) out.push_back(trace[i]);
  return out;
}

}  // namespace ls::game::testing
