/*
 * Checks an event's names, turns its parameters into a JSON array that keeps their order, and
 * hands one record to both the queue and the trace. The shorter overloads build a parameter list
 * and pass it to the last one, where the work is done.
 */
#include "services/analytics/analytics.hpp"

#include <cctype>

#include "engine/core/engine.hpp"

namespace ls::services {

namespace {
bool ValidName(const std::string& n) {
  // The empty test must come before n[0] is read.
  if (n.empty() || n.size() > 40 || std::isalpha(static_cast<unsigned char>(n[0])) == 0) return false;
  for (char c : n)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') return false;
  return true;
}
}  // namespace

Analytics::Analytics(Engine& engine, std::string queuePath, RecordStamp stamp)
    : engine_(engine), queue_("Analytics", std::move(queuePath), &engine.log()), stamp_(std::move(stamp)) {}

bool Analytics::LogEvent(const std::string& name) {
  return LogEvent(name, std::vector<AnalyticsParameter>{});
}

bool Analytics::LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) {
  // Widened explicitly because a plain int converts equally well to the int64_t and double
  // constructors, which would be ambiguous.
  return LogEvent(name, {AnalyticsParameter(parameterName, int64_t{parameterValue})});
}

bool Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!ValidName(name)) {
    engine_.log().Error("Analytics: event name '" + name + "' refused (1-40 letters, digits or '_')");
    return false;
  }
  nlohmann::json params = nlohmann::json::array();
  for (const auto& p : parameters) {
    if (!ValidName(p.name)) {
      engine_.log().Error("Analytics: parameter name '" + p.name + "' of event '" + name + "' refused");
      return false;
    }
    nlohmann::json v;
    // The visit keeps the stored type: an integer stays a JSON integer, a double a JSON float.
    std::visit([&v](const auto& x) { v = x; }, p.value);
    params.push_back({{"name", p.name}, {"value", v}});
  }
  // Numbered only after every name has passed, so a refused event leaves no gap in seq.
  nlohmann::json rec = {{"seq", ++seq_}, {"t", engine_.time().time()}, {"event", name}, {"params", params}};
  stamp_.Apply(rec);
  queue_.Append(rec);
  engine_.trace().Event("analytics", {{"event", name}, {"params", params}});
  return true;
}

}  // namespace ls::services
