/*
 * Converts between local date text and time_t, does calendar arithmetic, and supplies the current
 * time. The arithmetic splits a time into local fields, changes them and lets mktime rebuild it.
 */
#include "services/clock/wall_clock.hpp"

#include <cstdio>

#include "engine/core/engine.hpp"

namespace ls::services {

std::optional<std::time_t> ParseLocalDateTime(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // The trailing %c detects leftover text: a full date with seconds gives 6, and anything after it
  // gives 7, which is refused.
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
  if (n != 5 && n != 6) return std::nullopt;
  if (n == 5) {
    char t2 = 0;
    // Five fields can also mean that scanning stopped at junk after the minutes. This second scan
    // reads "08:00x" or "08:00:" as six items and refuses them.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &y, &mo, &d, &h, &mi, &t2) != 5)
      return std::nullopt;
  }
  if (y < 1900 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
      s > 59)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  // Reject dates that mktime had to roll over (2027-02-31).
  if (tm.tm_mday != d || tm.tm_mon != mo - 1) return std::nullopt;
  return t;
}

std::tm LocalTm(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string FormatLocalDateTime(std::time_t t) {
  const std::tm tm = LocalTm(t);
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(tm.tm_year) + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::time_t LocalMidnightPlusHours(std::time_t t, int hours) {
  std::tm tm = LocalTm(t);
  // For 32 hours this gives the next day at 08:00. Setting the fields, rather than adding seconds
  // to midnight, keeps the clock reading right on days of 23 or 25 hours.
  tm.tm_mday += hours / 24;
  tm.tm_hour = hours % 24;
  tm.tm_min = 0;
  tm.tm_sec = 0;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::time_t AddLocalDays(std::time_t t, int days) {
  std::tm tm = LocalTm(t);
  // The day may run past the month's end; mktime turns 32 January into 1 February.
  tm.tm_mday += days;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

WallClock::WallClock(Engine& engine, std::optional<std::time_t> fixedStart)
    : engine_(engine), start_(fixedStart) {}

std::time_t WallClock::Now() const {
  if (!start_) return std::time(nullptr);
  // The cast drops fractions, so the date moves in whole seconds.
  return *start_ + static_cast<std::time_t>(engine_.time().unscaledTimeAsDouble());
}

}  // namespace ls::services
