// The small texts the services read from outside: the --ads settings, a --now / "LastLoginTime"
// date-time, and a stored notification plan. The first input byte picks which.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "services/clock/wall_clock.hpp"
#include "services/mediation/ad_types.hpp"
#include "services/notifications/local_notifications.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      std::string error;
      const auto s = ls::services::AdsSettings::Parse(text, &error);
      if (!s && error.empty()) __builtin_trap();
      if (s)
        for (const auto& f : s->formats)
          if (f.fill < 0 || f.fill > 1 || f.displayFail < 0 || f.displayFail > 1) __builtin_trap();
      break;
    }
    case 1: {
      if (const auto t = ls::services::ParseLocalDateTime(text)) {
        // The stored form reads back to the same moment.
        const auto again = ls::services::ParseLocalDateTime(ls::services::FormatLocalDateTime(*t));
        if (!again || *again != *t) __builtin_trap();
      }
      break;
    }
    default: {
      static std::FILE* sink = std::fopen("/dev/null", "w");
      ls::services::PrintNotificationPlanText(text, "fuzz", sink, sink);
      break;
    }
  }
  return 0;
}
