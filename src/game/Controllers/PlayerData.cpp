/*
 * Turns the player record into JSON text and back without throwing on malformed text. Each member
 * is read by a helper that returns 0 and appends a note to the caller's string when the value is
 * unusable, so one bad member does not lose the rest. A level read as 0 is not playable, so
 * RepairLevels has to run before the record is used.
 */
#include "game/Controllers/PlayerData.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/float_text.hpp"

namespace ls::game {

namespace {

void Append(std::string* list, const std::string& item) {
  if (list != nullptr) *list += (list->empty() ? "" : ", ") + item;
}

std::string FloatText(float v) {
  if (!std::isfinite(v)) v = 0.0f;  // JSON has no NaN or infinity
  std::string s = ShortestFloatText(v);
  // A whole number such as "3" becomes "3.0"; text with an exponent, such as "1e+20", is left
  // alone.
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

int ReadInt(const nlohmann::json& obj, const char* key, std::string* warning) {
  auto it = obj.find(key);
  if (it == obj.end()) return 0;
  // The unsigned test comes first because is_number_integer is true for unsigned values too, and a
  // huge one would wrap when read as int64_t. 3000000000 is above the int maximum, so it falls
  // through to the warning and reads as 0.
  if (it->is_number_unsigned()) {
    const auto v = it->get<uint64_t>();
    if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
  } else if (it->is_number_integer()) {
    const auto v = it->get<int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
      return static_cast<int>(v);
  }
  Append(warning, key);
  return 0;
}

float ReadFloat(const nlohmann::json& obj, const char* key, std::string* warning) {
  auto it = obj.find(key);
  if (it == obj.end()) return 0.0f;
  if (it->is_number()) {
    const double d = it->get<double>();
    // The range is checked as a double, since converting a value too large for float, such as
    // 1e39, is undefined.
    if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
      return static_cast<float>(d);
  }
  Append(warning, key);
  return 0.0f;
}

// A level: a whole number from 1 to the int maximum. Anything else is described in `fault`.
int ReadLevel(const nlohmann::json& obj, const char* key, std::string* fault) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    Append(fault, std::string(key) + " is missing");
    return 0;
  }
  // 3.0 is stored as a float, not an integer, so it counts as a fault even though its value is
  // whole.
  if (it->is_number_integer()) {
    if (it->is_number_unsigned()) {
      if (const auto v = it->get<uint64_t>();
          v >= 1 && v <= static_cast<uint64_t>(std::numeric_limits<int>::max()))
        return static_cast<int>(v);
    } else if (const auto v = it->get<int64_t>(); v >= 1 && v <= std::numeric_limits<int>::max()) {
      return static_cast<int>(v);
    }
  }
  std::string shown = it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // 37 characters and three dots keep the quoted value to 40 in the log.
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  Append(fault, std::string(key) + " is " + shown);
  return 0;
}

}  // namespace

bool RepairLevels(PlayerData& d) {
  bool changed = false;
  if (d.currentLevel < 1) {
    d.currentLevel = 1;
    changed = true;
  }
  // Runs after currentLevel is repaired, because it copies it: 0 and 0 become 1 and 1, while 4 and
  // 0 become 4 and 4.
  if (d.actualLevel < 1) {
    d.actualLevel = d.currentLevel;
    changed = true;
  }
  return changed;
}

int SaturatingAdd(int a, int b) {
  int sum = 0;
  // The builtin returns true on overflow. That needs both numbers to have the same sign, so the
  // sign of b alone tells which end was passed: the int maximum plus 1 stays at the maximum.
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

std::string SerializePlayerData(const PlayerData& d) {
  // Joined by hand to fix the member order; the library's default object type sorts its keys by
  // name.
  return "{\"currentLevel\":" + std::to_string(d.currentLevel) +
         ",\"actualLevel\":" + std::to_string(d.actualLevel) + ",\"money\":" + std::to_string(d.money) +
         ",\"progressFillAmount\":" + FloatText(d.progressFillAmount) + "}";
}

std::optional<PlayerData> ParsePlayerData(const std::string& text, std::string* error, std::string* warning,
                                          std::string* levelFault) {
  // The false argument makes parse return a discarded value for bad text instead of throwing.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error != nullptr) *error = j.is_discarded() ? "not valid JSON" : "not a JSON object";
    return std::nullopt;
  }
  PlayerData d;
  d.currentLevel = ReadLevel(j, "currentLevel", levelFault);
  d.actualLevel = ReadLevel(j, "actualLevel", levelFault);
  d.money = ReadInt(j, "money", warning);
  d.progressFillAmount = ReadFloat(j, "progressFillAmount", warning);
  return d;
}

}  // namespace ls::game
