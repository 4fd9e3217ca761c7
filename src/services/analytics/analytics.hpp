// Analytics: the analytics stand-in. Events carry a name and ordered parameters whose values are
// texts, integers or 64-bit floats. Each accepted event is appended to the JSON Lines queue
// `analytics.jsonl` in the data dir (flushed before the call returns) and traced as `analytics`.
// An event name must be 1..40 characters of letters, digits and '_' starting with a letter, as the
// real back end demands; a bad name is refused with an error naming it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "services/common/jsonl_queue.hpp"
#include "services/common/record_stamp.hpp"

namespace ls {
class Engine;
}

namespace ls::services {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
};

class Analytics : public EngineSystem {
 public:
  // queuePath empty: in memory only. Every record gets the stamp's session and wall time.
  Analytics(Engine& engine, std::string queuePath, RecordStamp stamp = {});
  void Tick(Phase) override {}

  bool LogEvent(const std::string& name);
  bool LogEvent(const std::string& name, const std::string& parameterName, int parameterValue);
  bool LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

  const std::vector<nlohmann::json>& events() const { return queue_.records(); }

 private:
  Engine& engine_;
  JsonlQueue queue_;
  RecordStamp stamp_;
  long long seq_ = 0;
};

}  // namespace ls::services
