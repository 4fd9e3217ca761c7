// The native-ad plugin's OnGetNativeAd payload: a NativeAdData record as JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/Ads/AdRecords.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ls::game::NativeAdData d;
  try {
    d = nlohmann::json::parse(text).get<ls::game::NativeAdData>();
  } catch (const std::exception&) {
    return 0;
  }
  // The log line writes the record back; that text must read back to the same record.
  const std::string back = nlohmann::json(d).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  try {
    const auto again = nlohmann::json::parse(back).get<ls::game::NativeAdData>();
    if (again.id != d.id || again.rating != d.rating) __builtin_trap();
  } catch (const std::exception&) {
    __builtin_trap();
  }
  return 0;
}
