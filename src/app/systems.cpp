#include "app/systems.hpp"

#include <ctime>

#include "app/app_config.hpp"
#include "app/event_screenshots.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/pointer_events.hpp"
#include "engine/platform/run_report.hpp"
#include "engine/platform/screen.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/raster_cache.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_system.hpp"
#include "engine/skeletal/skeletal_system.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/imgui_layer.hpp"
#include "engine/ui/ui_system.hpp"
#include "services/install.hpp"

namespace ls::app {

std::string PrefsPath(const std::string& dataDir) { return dataDir + "/prefs.json"; }
std::string LogPath(const std::string& dataDir) { return dataDir + "/liftshine.log"; }

int ConnectLogToTrace(Engine& engine) {
  Trace& trace = engine.trace();
  return engine.log().AddSink([&trace](LogLevel level, std::string_view msg) {
    trace.Event("log", {{"level", LogLevelName(level)}, {"msg", std::string(msg)}});
  });
}

void AddEngineSystems(Engine& engine, const AppConfig& config, RenderBackend* window,
                      const std::function<void(Engine&)>& feeders) {
  // The store first: systems and the game read it from their first frame on.
  Prefs& prefs = engine.AddSystem(
      std::make_unique<Prefs>(PrefsPath(config.dataDir), &engine.log(), &engine.trace()), {});
  prefs.Load();

  engine.AddSystem(std::make_unique<Screen>(config.screenWidth, config.screenHeight), {});
  // The report learns the levels played from the game's `level` trace events.
  engine.AddSystem(std::make_unique<RunReport>(), {}).ListenTo(engine.trace());

  // Events phase, in this order: the script and the feeders (the built-in player) feed the
  // pointer, and the UI routes this frame's pointer state to its buttons.
  auto pointer = std::make_unique<Pointer>(engine);
  auto script = std::make_unique<PointerScript>(engine, *pointer);
  // --tap: the pointer counts from the bottom-left, the option from the top-left.
  for (const ScriptedTap& tap : config.taps)
    script->Tap(tap.at, {tap.x, static_cast<float>(config.screenHeight) - tap.y});
  engine.AddSystem(std::move(script), {Phase::Events});
  if (feeders) feeders(engine);
  engine.AddSystem(std::move(pointer), {Phase::Events});
  // The debug overlay (the adverts' one on test devices) builds its frame from this frame's
  // pointer before the UI routes it, so a press on the overlay never reaches the canvases.
  ImGuiLayer::Install(engine);
  engine.AddSystem(std::make_unique<UiSystem>(engine), {Phase::Events});

  Physics2D::Install(engine);
  // Presses, drags and releases reach the collider under the finger (the trash pieces take them
  // this way), in world units through the main camera.
  ColliderPointerEvents::Install(engine).screenToWorld = [&engine](Vec2 s) {
    const Camera* cam = Camera::main(engine);
    return cam != nullptr ? cam->ScreenToWorldPoint({s.x, s.y, 0.0f}).xy() : s;
  };
  engine.AddSystem(std::make_unique<TweenManager>(engine), {Phase::Tweens});
  SkeletalSystem::Install(engine, config.assetsDir);

  if (window != nullptr) {
    engine.AddSystem(std::make_unique<RenderSystem>(engine, *window), {Phase::Render, Phase::Present});
  } else {
    std::string why;
    auto offscreen = OffscreenBackend::Create(config.screenWidth, config.screenHeight, &why);
    if (offscreen) {
      engine.AddSystem(std::make_unique<RenderSystem>(engine, std::move(offscreen)),
                       {Phase::Render, Phase::Present});
    } else {
      engine.log().Error("App: no offscreen renderer (" + why + "); nothing is drawn");
    }
  }
  if (auto* render = engine.GetSystem<RenderSystem>()) {
    // Rasterised pictures are kept in the user's cache folder between runs (docs/render.md).
    render->textures().set_diskCache(std::make_shared<RasterDiskCache>(config.cacheDir));
    if (!config.screenshotDir.empty())
      render->SetPeriodicScreenshots(config.screenshotDir, config.screenshotEvery);
    // Nobody sees a headless frame unless a screenshot takes it; the game plays the same either way.
    render->set_drawOnDemand(config.headless && config.draw == DrawMode::OnDemand);
  }
  if (!config.screenshotOn.empty())
    engine.AddSystem(std::make_unique<EventScreenshots>(engine, config.screenshotDir, config.screenshotOn),
                     {Phase::Animation});

  // Sound renders offline (following the virtual clock) unless a window run has a device.
  AudioSystem& audio = AudioSystem::Install(engine);
  // Synthesized clips are made in the background and kept on disk for the next start.
  if (!config.cacheDir.empty()) audio.set_cacheDir(config.cacheDir + "/audio");
  if (!config.headless) audio.OpenDevice();  // logs and stays offline when there is no device
}

bool AddServices(Engine& engine, const AppConfig& config, std::string* error) {
  services::ServicesConfig sc;
  sc.dataDir = config.dataDir;
  sc.adsSettings = config.ads;
  sc.remoteConfigUrl = config.remoteConfigUrl;
  sc.session = config.session;
  if (config.now) {
    std::tm t{};
    t.tm_year = config.now->year - 1900;
    t.tm_mon = config.now->month - 1;
    t.tm_mday = config.now->day;
    t.tm_hour = config.now->hour;
    t.tm_min = config.now->minute;
    t.tm_isdst = -1;  // local time, daylight saving as it falls on that date
    sc.now = std::mktime(&t);
  }
  sc.screenWidth = config.screenWidth;
  sc.screenHeight = config.screenHeight;
  // Headless runs replay exactly: SDK results land on the same frame every run.
  sc.deterministic = config.headless;
  return services::InstallServices(engine, sc, error).has_value();
}

}  // namespace ls::app
