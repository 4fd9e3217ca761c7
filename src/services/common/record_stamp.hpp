// RecordStamp: what lets the records of the analytics and attribution queues be ordered across
// runs. `seq` and the game time `t` restart every run; every record also carries
//   "session": the id of the process run that wrote it (16 hex digits, drawn once per run), and
//   "wall":    the UTC wall-clock time of the write, ISO 8601 ("2026-12-30T13:45:00Z"), from the
//              services' WallClock (so from --now when given).
// The id comes from the operating system's random source, never from the engine's seeded stream,
// so drawing it changes nothing else a seeded run does.
#pragma once

#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

namespace ls::services {

class WallClock;

// A new session id: 16 lower-case hex digits from std::random_device.
std::string NewSessionId();
// "YYYY-MM-DDTHH:MM:SSZ" of t in UTC.
std::string FormatUtcIso8601(std::time_t t);

struct RecordStamp {
  std::string session;
  const WallClock* clock = nullptr;  // null: the system clock

  // Adds "session" and "wall" to a record.
  void Apply(nlohmann::json& record) const;
};

}  // namespace ls::services
