// The engine systems of a game run, added in one place so the frame order is visible here:
//   No phase: Prefs (loaded from <data dir>/prefs.json), Screen (from --screen), RunReport.
//   Events: the platform pump (added by the app before this), PointerScript, the pointer feeders
//   (`feeders`: the built-in player), Pointer, UiSystem.
//   Physics: Physics2D (also registers the collider types).  Tweens: TweenManager.  Animation:
//   SkeletalSystem.  Present: AudioSystem (offline headless, the SDL device in a window run).
// The renderer joins here when its module lands.
// Tests and tools that build a headless engine without the app call the same functions.
#pragma once

#include <functional>
#include <string>

namespace ls {
class Engine;
class Prefs;
class RenderBackend;
}  // namespace ls

namespace ls::app {

struct AppConfig;

// Every log line also becomes a `log` trace event {level, msg}. Returns the sink id.
int ConnectLogToTrace(Engine& engine);

// Adds and starts the systems above; the store is loaded (an unreadable file is moved aside and
// logged). The data dir must exist. `window` is the platform's render backend (null headless);
// it must outlive the engine.
// `feeders` adds the Events-phase systems that feed the pointer (they must tick before it).
void AddEngineSystems(Engine& engine, const AppConfig& config, RenderBackend* window = nullptr,
                      const std::function<void(Engine&)>& feeders = {});

// The SDK stand-ins (services/install.hpp: mediation, remote config, analytics, attribution,
// notifications, review, wall clock, the Android bridge), configured from the command line.
// False with the reason in *error when the configuration is bad.
bool AddServices(Engine& engine, const AppConfig& config, std::string* error);

// The store's file in a data dir.
std::string PrefsPath(const std::string& dataDir);
std::string LogPath(const std::string& dataDir);

}  // namespace ls::app
