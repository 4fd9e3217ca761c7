/*
 * Makes session ids and UTC timestamps and writes both into a record, replacing any values already
 * under those keys.
 */
#include "services/common/record_stamp.hpp"

#include <cstdio>
#include <random>

#include "services/clock/wall_clock.hpp"

namespace ls::services {

std::string NewSessionId() {
  std::random_device device;
  // The shift leaves the low 32 bits zero, so the XOR just fills them with the second draw.
  const uint64_t id = (static_cast<uint64_t>(device()) << 32) ^ device();
  // Sixteen digits plus the terminator.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(id));
  return buf;
}

std::string FormatUtcIso8601(std::time_t t) {
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02dZ",
                static_cast<long long>(utc.tm_year) + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                utc.tm_min, utc.tm_sec);
  return buf;
}

void RecordStamp::Apply(nlohmann::json& record) const {
  record["session"] = session;
  record["wall"] = FormatUtcIso8601(clock != nullptr ? clock->Now() : std::time(nullptr));
}

}  // namespace ls::services
