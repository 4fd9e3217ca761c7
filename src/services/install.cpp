/*
 * Builds the services in dependency order and hands each to the engine, which owns them; the
 * returned struct holds plain pointers to them, apart from the shared vibrator. Settings are
 * parsed first, and later services take references or pointers to earlier ones. The on-screen
 * overlay and the press blocker come last.
 */
#include "services/install.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "services/analytics/analytics.hpp"
#include "services/android/android_bridge.hpp"
#include "services/android/native_ad_plugin.hpp"
#include "services/android/vibrator.hpp"
#include "services/attribution/attribution.hpp"
#include "services/clock/wall_clock.hpp"
#include "services/common/record_stamp.hpp"
#include "services/mediation/mediation.hpp"
#include "services/notifications/local_notifications.hpp"
#include "services/overlay/services_overlay.hpp"
#include "services/remoteconfig/remote_config.hpp"
#include "services/review/review.hpp"

namespace ls::services {

std::optional<Services> InstallServices(Engine& engine, const ServicesConfig& c, std::string* error) {
  // Parsing before the first AddSystem means that a bad setting leaves the engine without any
  // half-installed services.
  auto settings = AdsSettings::Parse(c.adsSettings, error);
  if (!settings) return std::nullopt;
  // Without a data directory the path stays empty rather than becoming "/analytics.jsonl" at the
  // file system's root.
  auto file = [&](const char* name) { return c.dataDir.empty() ? std::string() : c.dataDir + "/" + name; };
  Services s;
  // Created first because the record stamp below keeps a pointer to it. Its Tick does nothing, so
  // it asks for no phase.
  s.clock = &engine.AddSystem(std::make_unique<WallClock>(engine, c.now), {});
  s.mediation = &engine.AddSystem(
      std::make_unique<Mediation>(engine, *settings, c.screenWidth, c.screenHeight), {Phase::Messages});
  if (c.android) {
    s.bridge = &engine.AddSystem(std::make_unique<android::AndroidBridge>(engine), {});
    s.vibrator = android::InstallVibration(*s.bridge);
    // Takes mediation by reference, so mediation must already exist, and the bridge must be there
    // for Install.
    s.nativePlugin = &engine.AddSystem(
        std::make_unique<android::NativeAdPlugin>(engine, *s.mediation, c.dataDir), {Phase::Messages});
    s.nativePlugin->Install(*s.bridge);
  }
  RemoteConfigOptions rc;
  rc.url = c.remoteConfigUrl;
  rc.deterministic = c.deterministic;
  s.remoteConfig = &engine.AddSystem(std::make_unique<RemoteConfig>(engine, rc), {Phase::Messages});
  // One stamp is copied into both queues, so analytics and attribution records of a run share a
  // session id and can be matched.
  const RecordStamp stamp{c.session.empty() ? NewSessionId() : c.session, s.clock};
  s.analytics = &engine.AddSystem(std::make_unique<Analytics>(engine, file("analytics.jsonl"), stamp), {});
  s.attribution =
      &engine.AddSystem(std::make_unique<Attribution>(engine, file("attribution.jsonl"), stamp), {});
  s.notifications = &engine.AddSystem(
      std::make_unique<LocalNotifications>(engine, file("notifications.json"), c.grantNotifications),
      {Phase::Messages});
  s.review =
      &engine.AddSystem(std::make_unique<Review>(engine, c.screenWidth, c.screenHeight), {Phase::Messages});
  if (c.overlay) AddServicesOverlay(engine);
  // Presses on an advert or the rating dialog are theirs: the UI and the levels never see them.
  // The Pointer belongs to the same engine, so the blocker cannot outlive what it asks.
  if (auto* pointer = engine.GetSystem<Pointer>())
    pointer->AddPressBlocker([&engine](Vec2 at) { return ServicesOverlayHit(engine, at); });
  return s;
}

}  // namespace ls::services
