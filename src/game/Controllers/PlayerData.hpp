// PlayerData: the persisted player record, and its text form under the "PlayerData" key:
//   {"currentLevel":1,"actualLevel":1,"money":0,"progressFillAmount":0.0}
// members in that order, no indentation, the float always with a fractional part. Reading takes
// the same names and ignores unknown members. A missing money or fill amount reads as 0; the two
// levels must be whole numbers of at least 1 (a level of 0, -5, "5" or a missing one is unusable:
// the game could not start from it).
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

// Empty (with `error` set) when the text is not a JSON object. A money or fill amount of the
// wrong type reads as 0 and is named in `warning`. An unusable level reads as 0 and is described
// in `levelFault` ("currentLevel is 0, actualLevel is missing"); RepairLevels then makes it valid.
std::optional<PlayerData> ParsePlayerData(const std::string& text, std::string* error = nullptr,
                                          std::string* warning = nullptr, std::string* levelFault = nullptr);

// Levels below 1 become valid again: a bad `currentLevel` starts over at 1, a bad `actualLevel`
// follows `currentLevel` (the game picks the authored level from it anyway). True when it changed
// anything.
bool RepairLevels(PlayerData& data);

// a + b, held at the int range instead of overflowing (a counter at its maximum stays there).
int SaturatingAdd(int a, int b);

}  // namespace ls::game
