// The --ads settings text (docs/ads.md), as a user types it on the command line: every text is
// either refused with a reason or read into settings whose chances lie in [0, 1] and whose times
// and revenues are not negative; a text that is read once reads the same when given again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/mediation/ad_types.hpp"

namespace {

bool NotNegative(double v) { return !(v < 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto s = ls::services::AdsSettings::Parse(text, &error);
  if (!s) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (const auto& f : s->formats) {
    if (!(f.fill >= 0 && f.fill <= 1) || !(f.displayFail >= 0 && f.displayFail <= 1)) __builtin_trap();
    if (!NotNegative(f.latency) || !NotNegative(f.revenue)) __builtin_trap();
  }
  for (double v : {s->initLatency, s->closeAfter, s->rewardedLength, s->bannerRefresh})
    if (!NotNegative(v)) __builtin_trap();
  const auto again = ls::services::AdsSettings::Parse(text, &error);
  if (!again || again->closeAfter != s->closeAfter) {
    if (!(std::isnan(s->closeAfter) && again && std::isnan(again->closeAfter))) __builtin_trap();
  }
  return 0;
}
