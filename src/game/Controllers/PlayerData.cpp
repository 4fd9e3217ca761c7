#include "game/Controllers/PlayerData.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace ls::game {

namespace {

std::string FloatText(float v) {
  if (!std::isfinite(v)) v = 0.0f;  // JSON has no NaN or infinity
  char buf[64];
#if defined(__cpp_lib_to_chars)
  auto res = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back exactly
  std::string s(buf, res.ptr);
#else
  // A standard library without floating-point to_chars (the browser toolchain's): the fewest
  // significant digits that read back to the same float, which is what to_chars finds.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  std::string s(buf);
#endif
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

int ReadInt(const nlohmann::json& obj, const char* key, std::string* warning) {
  auto it = obj.find(key);
  if (it == obj.end()) return 0;
  if (it->is_number_integer()) {
    const auto v = it->get<int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
      return static_cast<int>(v);
  } else if (it->is_number_unsigned()) {
    const auto v = it->get<uint64_t>();
    if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
  }
  if (warning != nullptr) *warning += std::string(warning->empty() ? "" : ", ") + key;
  return 0;
}

float ReadFloat(const nlohmann::json& obj, const char* key, std::string* warning) {
  auto it = obj.find(key);
  if (it == obj.end()) return 0.0f;
  if (it->is_number()) {
    const double d = it->get<double>();
    if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
      return static_cast<float>(d);
  }
  if (warning != nullptr) *warning += std::string(warning->empty() ? "" : ", ") + key;
  return 0.0f;
}

}  // namespace

std::string SerializePlayerData(const PlayerData& d) {
  return "{\"currentLevel\":" + std::to_string(d.currentLevel) +
         ",\"actualLevel\":" + std::to_string(d.actualLevel) + ",\"money\":" + std::to_string(d.money) +
         ",\"progressFillAmount\":" + FloatText(d.progressFillAmount) + "}";
}

std::optional<PlayerData> ParsePlayerData(const std::string& text, std::string* error, std::string* warning) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error != nullptr) *error = j.is_discarded() ? "not valid JSON" : "not a JSON object";
    return std::nullopt;
  }
  PlayerData d;
  d.currentLevel = ReadInt(j, "currentLevel", warning);
  d.actualLevel = ReadInt(j, "actualLevel", warning);
  d.money = ReadInt(j, "money", warning);
  d.progressFillAmount = ReadFloat(j, "progressFillAmount", warning);
  return d;
}

}  // namespace ls::game
