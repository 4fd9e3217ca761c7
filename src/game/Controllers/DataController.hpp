// DataController: owns the player record for the whole run. It loads (or creates) the record on
// its first frame and writes it to the preferences store when the app loses focus, is paused or
// quits — nowhere else, so progress made since the last of those lives only in memory.
// A stored record that cannot be read is kept under "PlayerData.unreadable" (then ".2", …), an
// error says so, and a new-game record takes its place: the player's text is never dropped.
// A record whose levels are unusable (below 1, not a whole number, missing) is kept the same way,
// but the game goes on from it: a valid level (RepairLevels) with the money and fill it holds.
// A level below 1 is never saved.
#pragma once

#include "engine/prefs/prefs.hpp"
#include "game/Controllers/PlayerData.hpp"
#include "game/Controllers/Singleton.hpp"
#include "game/ToolData/ToolData.hpp"

namespace ls::game {

class DataController : public Singleton<DataController> {
 public:
  static constexpr const char* kKey = "PlayerData";

  PlayerData playerData;
  ToolData toolData;
  float camsize = 0.0f;

  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  bool WantsUpdate() const override { return false; }

  void LoadData();
  void NewData();
  void SaveData();
  void AddMoney(int money);

 private:
  Prefs& prefs() const;
  // Stores text under the first free "PlayerData.unreadable[.N]" key; returns that key.
  std::string KeepUnreadable(const std::string& text);
};

}  // namespace ls::game
