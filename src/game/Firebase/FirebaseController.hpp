// FirebaseController: the game's one gateway to remote configuration and analytics. At its first
// frame it hands the default remote values to the remote-configuration service, fetches (cache
// expiration 0), activates on success, mirrors every known key into `remoteConfigs` with one log
// line each and then raises `keysGenerated` (after `OnGeneratedKeys`). The ads controller waits
// for that flag before it starts the adverts.
// Typed reads parse the remote value's JSON text on every call; nothing is cached. A record or
// array type read from the empty text (a key known nowhere) yields no value; any other failure
// (malformed JSON, a kind that does not fit) yields the given default with one warning naming the
// key and the fault (once per key and text: the ads controller reads its record at every check).
// Defaults listed twice: the first value counts and an error names the key (docs/services.md).
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/Controllers/Singleton.hpp"
#include "services/analytics/analytics.hpp"
#include "services/common/notify.hpp"

namespace ls::services {
class RemoteConfig;
class Analytics;
}  // namespace ls::services

namespace ls::game {

struct DefaultFirebaseRemoteConfigItem {
  std::string key;
  std::string value;
};

class FirebaseController : public Singleton<FirebaseController> {
 public:
  std::vector<DefaultFirebaseRemoteConfigItem> defaultParams;
  std::map<std::string, std::string> remoteConfigs;
  services::Notify<> OnGeneratedKeys;
  bool keysGenerated = false;

  void Start() override;
  bool WantsUpdate() const override { return false; }

  // --- remote configuration (FirebaseController.RemoteConfig.cpp) -----------------------------
  void InitRemoteConfig();
  void SetDefault();
  void FetchDataAsync();
  void FetchComplete();
  void GenerateKeys();
  // The remote value of key as text ("" when unknown).
  std::string RemoteText(const std::string& key) const;

  template <class T>
  std::optional<T> GetRemoteConfig(const std::string& key, std::optional<T> def = std::nullopt) const {
    const std::string text = RemoteText(key);
    constexpr bool kNullable = std::is_class_v<T> && !std::is_same_v<T, std::string>;
    if (text.empty()) return kNullable ? std::nullopt : def;
    try {
      nlohmann::json j = nlohmann::json::parse(text);
      if constexpr (kNullable) {
        if (j.is_null()) return std::nullopt;
      }
      return j.get<T>();
    } catch (const std::exception& e) {
      WarnUnreadable(key, text, e.what());
      return def;
    }
  }

  // --- analytics (FirebaseController.Analytics.cpp) --------------------------------------------
  void TrackEvent(const std::string& eventName);
  void TrackEvent(const std::string& eventName, const std::string& parameterName, int parameterValue);
  void TrackEvent(const std::string& eventName, const std::vector<services::AnalyticsParameter>& parameters);

 private:
  void WarnUnreadable(const std::string& key, const std::string& text, const std::string& why) const;
  services::RemoteConfig* Remote() const;
  // The last text of each key that was warned about, so a repeated read stays quiet.
  mutable std::map<std::string, std::string> warned_;
  services::Analytics* Events() const;
};

}  // namespace ls::game
