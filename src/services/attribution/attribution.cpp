/*
 * Records the start of attribution and each advert's revenue as JSON lines. Before Start, revenue
 * records wait in memory; Start writes its own record, then the waiting ones, and from then on
 * records go straight to Write. Write is the single way out, feeding both the queue and the
 * engine's trace.
 */
#include "services/attribution/attribution.hpp"

#include "engine/core/engine.hpp"

namespace ls::services {

const char* AttributionEnvironmentName(AttributionEnvironment e) {
  return e == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}
const char* AttributionLogLevelName(AttributionLogLevel l) {
  // Indexed by the enum's value, so the order here must match AttributionLogLevel.
  static const char* names[] = {"verbose", "debug", "info", "warn", "error", "assert", "suppress"};
  return names[static_cast<int>(l)];
}

Attribution::Attribution(Engine& engine, std::string queuePath, RecordStamp stamp)
    : engine_(engine), queue_("Attribution", std::move(queuePath), &engine.log()), stamp_(std::move(stamp)) {}

// Both refusals return before anything changes, so after an empty token the held records are still
// there for a later, valid Start.
bool Attribution::Start(const AttributionConfig& config) {
  if (config.appToken.empty()) {
    engine_.log().Error("Attribution: start refused: the app token is empty");
    return false;
  }
  if (started_) {
    engine_.log().Warning("Attribution: already started; the second start is ignored");
    return false;
  }
  started_ = true;
  token_ = config.appToken;
  nlohmann::json start = {{"kind", "start"},
                          {"appToken", config.appToken},
                          {"environment", AttributionEnvironmentName(config.environment)},
                          {"logLevel", AttributionLogLevelName(config.logLevel)}};
  // Written ahead of the held records, so a reader of the queue meets the start record before any
  // revenue.
  Write(start);
  for (auto& r : held_) Write(r);
  held_.clear();
  return true;
}

void Attribution::TrackAdRevenue(const AdRevenueRecord& r) {
  nlohmann::json rec = {{"kind", "ad_revenue"},
                        {"source", r.source},
                        {"revenue", r.revenue},
                        {"currency", r.currency},
                        {"network", r.adRevenueNetwork},
                        {"adUnit", r.adRevenueUnit},
                        {"placement", r.adRevenuePlacement}};
  if (!started_) {
    held_.push_back(std::move(rec));
    return;
  }
  Write(rec);
}

void Attribution::Write(const nlohmann::json& rec) {
  // Works on a copy because the time and stamp belong to the queue line alone; the trace gets the
  // bare record. The time is that of writing, so a held record carries the moment of Start.
  nlohmann::json line = rec;
  line["t"] = engine_.time().time();
  stamp_.Apply(line);
  queue_.Append(line);
  engine_.trace().Event("attribution", rec);
}

}  // namespace ls::services
