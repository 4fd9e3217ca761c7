// Attribution: the install-attribution stand-in. Start it once with a configuration (app token,
// environment, log level); ad-revenue records are then appended to the JSON Lines queue
// `attribution.jsonl` in the data dir (flushed before the call returns) and traced as
// `attribution`. Records sent before Start are held and written, in order, when it starts, as the
// real SDK buffers them. An empty app token is refused at Start with an error.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "services/common/jsonl_queue.hpp"
#include "services/common/record_stamp.hpp"

namespace ls {
class Engine;
}

namespace ls::services {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };
const char* AttributionEnvironmentName(AttributionEnvironment e);
const char* AttributionLogLevelName(AttributionLogLevel l);

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  AttributionConfig(std::string token, AttributionEnvironment env)
      : appToken(std::move(token)), environment(env) {}
  void setLogLevel(AttributionLogLevel l) { logLevel = l; }
};

struct AdRevenueRecord {
  std::string source;
  double revenue = 0.0;
  std::string currency;
  std::string adRevenueNetwork;
  std::string adRevenueUnit;
  std::string adRevenuePlacement;
  explicit AdRevenueRecord(std::string src) : source(std::move(src)) {}
  void setRevenue(double r, std::string cur) {
    revenue = r;
    currency = std::move(cur);
  }
};

class Attribution : public EngineSystem {
 public:
  Attribution(Engine& engine, std::string queuePath, RecordStamp stamp = {});
  void Tick(Phase) override {}

  bool Start(const AttributionConfig& config);
  void TrackAdRevenue(const AdRevenueRecord& record);
  bool started() const { return started_; }
  const std::vector<nlohmann::json>& records() const { return queue_.records(); }

 private:
  void Write(const nlohmann::json& rec);
  Engine& engine_;
  JsonlQueue queue_;
  RecordStamp stamp_;
  bool started_ = false;
  std::string token_;
  std::vector<nlohmann::json> held_;
};

}  // namespace ls::services
