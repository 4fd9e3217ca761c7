#include "game/Controllers/DataController.hpp"

#include <cassert>

namespace ls::game {

Prefs& DataController::prefs() const {
  Prefs* p = engine().GetSystem<Prefs>();
  assert(p != nullptr && "DataController: the engine has no preferences store");
  return *p;
}

void DataController::Start() {
  engine().time().vSyncCount = 0;
  engine().time().targetFrameRate = 1000;
  LoadData();
}

void DataController::LoadData() {
  Prefs& store = prefs();
  if (!store.HasKey(kKey)) {
    NewData();
    SaveData();
    return;
  }
  const std::string text = store.GetString(kKey);
  std::string error, warning;
  auto parsed = ParsePlayerData(text, &error, &warning);
  if (!parsed) {
    std::string keep = std::string(kKey) + ".unreadable";
    for (int n = 2; store.HasKey(keep); ++n) keep = std::string(kKey) + ".unreadable." + std::to_string(n);
    store.SetString(keep, text);
    engine().log().Error("DataController: stored \"PlayerData\" is " + error + "; kept it under \"" + keep +
                         "\" and started a new game");
    NewData();
    SaveData();
    return;
  }
  if (!warning.empty())
    engine().log().Warning("DataController: \"PlayerData\" members of the wrong type read as 0: " + warning);
  playerData = *parsed;
}

void DataController::NewData() { playerData = PlayerData{}; }

void DataController::SaveData() { prefs().SetString(kKey, SerializePlayerData(playerData)); }

void DataController::AddMoney(int money) { playerData.money += money; }

void DataController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && IsRegistered()) SaveData();
}

void DataController::OnApplicationPause(bool paused) {
  if (paused && IsRegistered()) SaveData();
}

void DataController::OnApplicationQuit() {
  if (IsRegistered()) SaveData();
}

}  // namespace ls::game
