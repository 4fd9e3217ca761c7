// The preferences store file (prefs.json in the data dir): anything on disk is either read as a
// store or refused with a reason, and a store that was read saves to text that reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "engine/prefs/prefs.hpp"

namespace {

bool SameValue(const ls::Prefs::Value& a, const ls::Prefs::Value& b) {
  if (a.index() != b.index()) return false;
  if (a.index() != 1) return a == b;
  // Floats must come back bit for bit (NaN included, whose payload JSON cannot carry).
  const float x = std::get<float>(a), y = std::get<float>(b);
  if (std::isnan(x)) return std::isnan(y);
  return std::memcmp(&x, &y, sizeof x) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, ls::Prefs::Value> values;
  std::string error;
  if (!ls::Prefs::Parse(text, &values, &error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  std::map<std::string, ls::Prefs::Value> again;
  if (!ls::Prefs::Parse(ls::Prefs::Serialize(values), &again, &error)) __builtin_trap();
  if (again.size() != values.size()) __builtin_trap();
  for (const auto& [key, v] : values) {
    auto it = again.find(key);
    if (it == again.end() || !SameValue(v, it->second)) __builtin_trap();
  }
  return 0;
}
