// Remote configuration half of FirebaseController: defaults, fetch, activation, key mirror.
#include "game/Firebase/FirebaseController.hpp"

#include "engine/core/engine.hpp"
#include "services/remoteconfig/remote_config.hpp"

namespace ls::game {

void FirebaseController::InitRemoteConfig() {
  SetDefault();
  FetchDataAsync();
}

void FirebaseController::SetDefault() {
  // Returning before Remote is asked means that an empty list logs no error about an absent
  // service.
  if (defaultParams.empty()) return;
  std::map<std::string, std::string> defaults;
  // emplace never overwrites, so a key listed with "1" and then "2" keeps "1".
  for (const auto& item : defaultParams)
    if (!defaults.emplace(item.key, item.value).second)
      engine().log().Error("FirebaseController: default key '" + item.key +
                           "' is listed twice; the first value is kept");
  if (auto* rc = Remote()) rc->SetDefaultsAsync(std::move(defaults));
}

void FirebaseController::FetchDataAsync() {
  engine().log().Info("FetchDataAsync");
  auto* rc = Remote();
  if (rc == nullptr) return;
  Handle<FirebaseController> self(this);
  rc->FetchAsync(0.0, [self] {
    if (self.IsAlive()) self->FetchComplete();
  });
}

void FirebaseController::FetchComplete() {
  engine().log().Info("FetchComplete");
  auto* rc = Remote();
  if (rc == nullptr) return;
  // Each of the three outcomes ends in GenerateKeys, so code waiting on keysGenerated is released
  // after a failed fetch too. Success activates first, because fetched values take effect only
  // then; the activation's result is ignored and the mirror is filled either way.
  switch (rc->LastFetchStatus()) {
    case services::FetchStatus::Success: {
      Handle<FirebaseController> self(this);
      rc->ActivateAsync([self](bool) {
        if (self.IsAlive()) self->GenerateKeys();
      });
      break;
    }
    case services::FetchStatus::Failure:
      engine().log().Error("Fetch failed!");
      GenerateKeys();
      break;
    case services::FetchStatus::Pending:
      engine().log().Error("Fetch pending!");
      GenerateKeys();
      break;
  }
}

// Overwrites mirrored keys but removes none. The listeners run while keysGenerated is still false,
// so they must not rely on the flag.
void FirebaseController::GenerateKeys() {
  if (auto* rc = Remote()) {
    for (const std::string& key : rc->Keys()) {
      const std::string text = rc->GetValue(key);
      remoteConfigs[key] = text;
      engine().log().Info("Firebase Remoteconfig - Add: " + key + " - " + text);
    }
  }
  if (!OnGeneratedKeys.empty()) OnGeneratedKeys.Raise();
  keysGenerated = true;
}

// Only the last text per key is remembered: "x" read twice warns once, a change to "y" warns
// again, and so does a return to "x".
void FirebaseController::WarnUnreadable(const std::string& key, const std::string& text,
                                        const std::string& why) const {
  auto it = warned_.find(key);
  if (it != warned_.end() && it->second == text) return;
  warned_[key] = text;
  engine().log().Warning("FirebaseController: remote \"" + key + "\" cannot be read (" + why +
                         "); the default serves");
}

// Asks the engine directly instead of through Remote, so frequent reads without a service return
// empty text and do not log an error each time.
std::string FirebaseController::RemoteText(const std::string& key) const {
  auto* rc = engine().GetSystem<services::RemoteConfig>();
  return rc == nullptr ? std::string() : rc->GetValue(key);
}

}  // namespace ls::game
