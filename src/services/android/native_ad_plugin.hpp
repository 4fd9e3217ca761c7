// The simulated native-ad plugin, Java class "com.brenvoldt.nativeadplugin.NativeAdPlugin". It
// takes the calls the ads controller makes and answers with messages posted to a named scene
// object (engine.PostMessage), delivered on the main thread at the next Messages phase:
//   "onSetGAID"()                      -> OnGetGAID(advertising id, stable: kept in the data dir)
//   "initializePlugin"(String, int)    -> (nothing; loads before it fail)
//   "loadNativeAd"()                   -> after the native latency: on fill OnGetNativeAd(JSON record)
//                                         then OnCompleLoadNativeAd("true"); else ("false")
//   "showNativeAd"(int id, float x, float y, String style) -> draws the record at that screen point
//                                         (bottom-left origin) and reports OnNativeAdRevenue(JSON)
//   "showCollapseAd"(int id, boolean bait) -> a large advert along the bottom with a close button;
//                                         closing it posts OnCollapseAdClose("closed"); revenue too
//   "removeUsedNativeAd"(int id)       -> the drawn native advert goes
//   "removeUsedCollapseAd"()           -> the collapse advert goes, reported as OnCollapseAdClose("removed")
// Style "w42": the card is 42% of the screen width wide, centred on the point. A bait collapse
// advert shows its close button only after `baitCloseDelay` seconds (an ordinary one at once).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine_system.hpp"
#include "services/android/android_bridge.hpp"
#include "services/common/timed_queue.hpp"
#include "services/mediation/ad_types.hpp"

namespace ls::services {
class Mediation;
}

namespace ls::android {

inline constexpr const char* kNativeAdPluginClass = "com.brenvoldt.nativeadplugin.NativeAdPlugin";

struct DrawnNative {
  int id = 0;
  float x = 0, y = 0;
  std::string style;
  services::ScreenRect rect;  // bottom-left origin
  nlohmann::json record;
};

struct CollapseAd {
  int id = 0;
  bool bait = false;
  double elapsed = 0.0;
  double closeAfter = 0.0;
  services::ScreenRect rect;         // the advert, along the bottom edge
  services::ScreenRect closeButton;  // bottom-left origin
  nlohmann::json record;
  bool CloseVisible() const { return elapsed >= closeAfter; }
};

class NativeAdPlugin : public EngineSystem {
 public:
  // dataDir empty: the advertising id lives in memory only. `mediation` gives the native settings
  // and the screen size.
  NativeAdPlugin(Engine& engine, services::Mediation& mediation, std::string dataDir,
                 std::string messageTarget = "AdsController");
  void Tick(Phase phase) override;
  // Registers the Java class on the bridge.
  void Install(AndroidBridge& bridge);

  JResult Handle(const std::string& method, const JArgs& args);
  const std::string& advertisingId();
  const std::map<int, DrawnNative>& drawn() const { return drawn_; }
  const std::optional<CollapseAd>& collapse() const { return collapse_; }
  const std::map<int, nlohmann::json>& loaded() const { return loaded_; }
  bool initialized() const { return initialized_; }
  double baitCloseDelay = 2.0;

 private:
  void Post(const std::string& method, const std::string& payload);
  // The revenue message: adFormat "NATIVE" (placement "native") for a native card, "COLLAPSE"
  // ("collapse") for a collapse advert.
  nlohmann::json RevenueJson(const std::string& format, const std::string& placement);
  void CloseCollapse(const char* why);
  Engine& engine_;
  services::Mediation& mediation_;
  std::string dataDir_;
  std::string target_;
  std::string gaid_;
  services::TimedQueue queue_;
  bool initialized_ = false;
  bool loading_ = false;
  std::string adUnitId_;
  int screenHeight_ = 0;
  int nextId_ = 1;
  std::map<int, nlohmann::json> loaded_;
  std::map<int, DrawnNative> drawn_;
  std::optional<CollapseAd> collapse_;
  bool pressInsideClose_ = false;
  double lastTick_ = -1.0;
};

}  // namespace ls::android
