#include "game/Firebase/FirebaseController.hpp"

#include "engine/core/engine.hpp"
#include "services/analytics/analytics.hpp"
#include "services/remoteconfig/remote_config.hpp"

namespace ls::game {

void FirebaseController::Start() {
  // The same two steps as InitRemoteConfig: defaults first, then the fetch without waiting.
  InitRemoteConfig();
}

services::RemoteConfig* FirebaseController::Remote() const {
  auto* rc = engine().GetSystem<services::RemoteConfig>();
  if (rc == nullptr) engine().log().Error("FirebaseController: no remote-configuration service installed");
  return rc;
}

services::Analytics* FirebaseController::Events() const {
  auto* a = engine().GetSystem<services::Analytics>();
  if (a == nullptr) engine().log().Error("FirebaseController: no analytics service installed");
  return a;
}

}  // namespace ls::game
