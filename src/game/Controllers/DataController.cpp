/*
 * Start loads the stored text, and LoadData ends in one of three ways: the record as read, the
 * record with repaired levels, or a new game. In the last two a faulty text is copied to a spare
 * key before SaveData overwrites the main one, and that order must stay. From then on playerData
 * is the working copy, and the focus, pause and quit events write it back.
 */
#include "game/Controllers/DataController.hpp"

#include <cassert>
#include <variant>

#include "engine/core/float_text.hpp"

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

namespace {

// The stored value as text, whatever its type, so a kept copy is the player's value itself.
std::string StoredText(const Prefs& store, const std::string& key) {
  // at() throws for a missing key, so callers check HasKey first.
  const Prefs::Value& v = store.values().at(key);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  return ShortestFloatText(std::get<float>(v));
}

// Meant for a value already known not to be text; whatever is not an int is called a float.
const char* StoredType(const Prefs& store, const std::string& key) {
  return std::holds_alternative<int>(store.values().at(key)) ? "an int" : "a float";
}

}  // namespace

std::string DataController::KeepUnreadable(const std::string& text) {
  Prefs& store = prefs();
  std::string keep = std::string(kKey) + ".unreadable";
  // Counts up to the first free name, so an earlier copy is never overwritten: with ".unreadable"
  // and ".unreadable.2" taken, the text goes to ".unreadable.3".
  for (int n = 2; store.HasKey(keep); ++n) keep = std::string(kKey) + ".unreadable." + std::to_string(n);
  store.SetString(keep, text);
  return keep;
}

void DataController::LoadData() {
  Prefs& store = prefs();
  if (!store.HasKey(kKey)) {
    NewData();
    SaveData();
    return;
  }
  const std::string text = StoredText(store, kKey);
  std::string error, warning, levelFault;
  std::optional<PlayerData> parsed;
  // The type is tested before parsing, so a stored int 5 is reported as an int and its text "5" is
  // what gets kept.
  if (!std::holds_alternative<std::string>(store.values().at(kKey)))
    error = std::string(StoredType(store, kKey)) + ", not a text";
  else
    parsed = ParsePlayerData(text, &error, &warning, &levelFault);
  if (!parsed) {
    const std::string keep = KeepUnreadable(text);
    engine().log().Error("DataController: stored \"PlayerData\" is " + error + "; kept it under \"" + keep +
                         "\" and started a new game");
    NewData();
    SaveData();
    return;
  }
  if (!warning.empty())
    engine().log().Warning("DataController: \"PlayerData\" members of the wrong type read as 0: " + warning);
  playerData = *parsed;
  if (!levelFault.empty()) {
    // A level the game cannot start from: keep the player's text, go on from a valid level with
    // everything else the record holds.
    RepairLevels(playerData);
    const std::string keep = KeepUnreadable(text);
    engine().log().Error("DataController: stored \"PlayerData\" has unusable levels (" + levelFault +
                         "); kept it under \"" + keep + "\" and went on at level " +
                         std::to_string(playerData.currentLevel) + " with the rest of the record");
    SaveData();
  }
}

void DataController::NewData() { playerData = PlayerData{}; }

void DataController::SaveData() {
  // Never a level below 1 on disk: the next start could not play it.
  PlayerData stored = playerData;
  // The repair works on the copy, so saving never alters the record in memory.
  RepairLevels(stored);
  prefs().SetString(kKey, SerializePlayerData(stored));
}

void DataController::AddMoney(int money) { playerData.money = SaturatingAdd(playerData.money, money); }

void DataController::OnApplicationFocus(bool hasFocus) {
  // A duplicate controller still holds its own default record; without IsRegistered it could write
  // that over the player's progress.
  if (!hasFocus && IsRegistered()) SaveData();
}

void DataController::OnApplicationPause(bool paused) {
  if (paused && IsRegistered()) SaveData();
}

void DataController::OnApplicationQuit() {
  if (IsRegistered()) SaveData();
}

}  // namespace ls::game
