// A fetched remote-config body, then every value read the way the ads controller reads it:
// "AdConfigParam" as the timing record, "TestDevices" as a list of texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/Ads/AdRecords.hpp"
#include "services/remoteconfig/remote_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const ls::services::FetchResult r = ls::services::ParseRemoteValues(body, "fuzz");
  std::vector<std::string> texts;
  for (const auto& [key, value] : r.values) texts.push_back(value);
  texts.push_back(body);  // a value may be any text, too
  for (const std::string& text : texts) {
    try {
      const nlohmann::json j = nlohmann::json::parse(text);
      const auto p = j.get<ls::game::AdConfigParam>();
      // What was read writes back and reads again the same.
      const auto again = nlohmann::json(p).get<ls::game::AdConfigParam>();
      if (again.interGap != p.interGap || again.baitRate != p.baitRate) __builtin_trap();
    } catch (const std::exception&) {
    }
    try {
      (void)nlohmann::json::parse(text).get<std::vector<std::string>>();
    } catch (const std::exception&) {
    }
  }
  return 0;
}
