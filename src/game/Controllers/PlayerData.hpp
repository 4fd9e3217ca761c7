// PlayerData: the persisted player record, and its text form under the "PlayerData" key:
//   {"currentLevel":1,"actualLevel":1,"money":0,"progressFillAmount":0.0}
// members in that order, no indentation, the float always with a fractional part. Reading takes
// the same names; a missing member reads as 0 and unknown members are ignored.
#pragma once

#include <optional>
#include <string>

namespace ls::game {

struct PlayerData {
  int currentLevel = 1;
  int actualLevel = 1;
  int money = 0;
  float progressFillAmount = 0.0f;

  bool operator==(const PlayerData&) const = default;
};

std::string SerializePlayerData(const PlayerData& data);

// Empty (with `error` set) when the text is not a JSON object. A member of the wrong type reads
// as 0 and is named in `warning`.
std::optional<PlayerData> ParsePlayerData(const std::string& text, std::string* error = nullptr,
                                          std::string* warning = nullptr);

}  // namespace ls::game
