// The stored player record ("PlayerData" in the preferences store).
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/Controllers/PlayerData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error, warning;
  const auto record = ls::game::ParsePlayerData(text, &error, &warning);
  if (!record) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  // What was read is saved again and must read back unchanged.
  const auto again = ls::game::ParsePlayerData(ls::game::SerializePlayerData(*record));
  if (!again || !(*again == *record)) __builtin_trap();
  return 0;
}
