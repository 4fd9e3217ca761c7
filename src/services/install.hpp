// InstallServices: adds every SDK stand-in to an engine as a system, configured from the command
// line's values. Order matters only for the Messages phase: mediation, the native-ad plugin,
// remote configuration, notifications and review are ticked there, in that order, after the
// engine has delivered the messages posted in the previous frame.
//   Mediation, RemoteConfig, Analytics, Attribution, LocalNotifications, Review, WallClock,
//   android::AndroidBridge (with the vibration classes and the native-ad plugin class).
// A bad `--ads` text fails the install with an error naming the item.
// When the engine already has its Pointer, the install adds a press blocker to it: a press that
// lands on an advert or the rating dialog (ServicesOverlayHit) reaches only the stand-ins, never
// the UI or the game. Add the Pointer first.
#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace ls {
class Engine;
}
namespace ls::android {
class AndroidBridge;
class Vibrator;
class NativeAdPlugin;
}  // namespace ls::android

namespace ls::services {

class Mediation;
class RemoteConfig;
class Analytics;
class Attribution;
class LocalNotifications;
class Review;
class WallClock;

struct ServicesConfig {
  std::string dataDir;             // empty: nothing is written (tests)
  std::string adsSettings;         // --ads
  std::string remoteConfigUrl;     // --remote-config; empty: offline
  std::optional<std::time_t> now;  // --now
  std::string session;             // the run's id on every queued record; empty: one is drawn
  int screenWidth = 1080;
  int screenHeight = 1920;
  bool deterministic = true;  // headless: results land on the same frame every run
  bool android = true;        // the desktop plays an Android phone: bridge and plugin present
  bool grantNotifications = true;
  bool overlay = true;  // add the ServicesOverlay renderable (adverts, banner, dialogs on screen)
};

struct Services {
  Mediation* mediation = nullptr;
  RemoteConfig* remoteConfig = nullptr;
  Analytics* analytics = nullptr;
  Attribution* attribution = nullptr;
  LocalNotifications* notifications = nullptr;
  Review* review = nullptr;
  WallClock* clock = nullptr;
  android::AndroidBridge* bridge = nullptr;  // null when not android
  android::NativeAdPlugin* nativePlugin = nullptr;
  std::shared_ptr<android::Vibrator> vibrator;
};

// Empty (with `error` set) when the configuration is bad.
std::optional<Services> InstallServices(Engine& engine, const ServicesConfig& config, std::string* error);

}  // namespace ls::services
