// Analytics half of FirebaseController: events forwarded to the analytics service.
#include "game/Firebase/FirebaseController.hpp"

#include "engine/core/engine.hpp"
#include "services/analytics/analytics.hpp"

namespace ls::game {

// The service is looked up on every call. With none installed, Events logs an error and the event
// is dropped, so callers need no check of their own.
void FirebaseController::TrackEvent(const std::string& eventName) {
  if (auto* a = Events()) a->LogEvent(eventName);
}

void FirebaseController::TrackEvent(const std::string& eventName, const std::string& parameterName,
                                    int parameterValue) {
  if (auto* a = Events()) a->LogEvent(eventName, parameterName, parameterValue);
}

// The whole list goes over in one call, and an empty list is forwarded too.
void FirebaseController::TrackEvent(const std::string& eventName,
                                    const std::vector<services::AnalyticsParameter>& parameters) {
  if (auto* a = Events()) a->LogEvent(eventName, parameters);
}

}  // namespace ls::game
