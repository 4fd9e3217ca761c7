// WallClock: the local date and time the services read (notification slots, "LastLoginTime").
// Without a fixed start it is the system clock. With `--now "YYYY-MM-DD HH:MM"` it starts at that
// local wall-clock time and then moves on with the engine's unscaled time, so a headless run on
// the virtual clock sees a reproducible date that still advances frame by frame.
// Local arithmetic goes through the C library (localtime_r, mktime with tm_isdst = -1), so adding
// a day to 08:00 gives 08:00 again across a daylight-saving change.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "engine/core/engine_system.hpp"

namespace ls {
class Engine;
}

namespace ls::services {

// Parses "YYYY-MM-DD HH:MM" (optionally ":SS") as local time. Empty when malformed or out of range.
std::optional<std::time_t> ParseLocalDateTime(const std::string& text);
// "YYYY-MM-DD HH:MM:SS" in local time: the one text form the services store and print.
std::string FormatLocalDateTime(std::time_t t);
// Local midnight of t's day plus `hours` wall-clock hours (mktime normalises, DST-safe).
std::time_t LocalMidnightPlusHours(std::time_t t, int hours);
// The same wall-clock time `days` later (DST-safe).
std::time_t AddLocalDays(std::time_t t, int days);
// Local broken-down time.
std::tm LocalTm(std::time_t t);

class WallClock : public EngineSystem {
 public:
  // fixedStart empty: the system clock.
  WallClock(Engine& engine, std::optional<std::time_t> fixedStart);
  void Tick(Phase) override {}
  std::time_t Now() const;

 private:
  Engine& engine_;
  std::optional<std::time_t> start_;
};

}  // namespace ls::services
