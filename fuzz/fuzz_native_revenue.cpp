// The native-ad plugin's OnNativeAdRevenue payload.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/Ads/AdRecords.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto info = ls::game::ParseNativeRevenue(text, &error);
  if (!info && error.empty()) __builtin_trap();  // a refusal always says why
  if (info && std::isnan(info->revenue)) __builtin_trap();
  return 0;
}
