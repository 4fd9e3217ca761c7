// Prefs: the persistent preferences store (int, float and string values by key). It lives in one
// JSON file in the data dir, is loaded at start, and is written only by Save (on request and at
// quit). Saving is atomic: a temporary file is written, flushed to disk and renamed over the old
// one, so a crash at any moment leaves either the old or the new file, never a torn one.
// A store file that cannot be read (not a store, a directory, larger than kMaxFileBytes) is moved
// aside (its new name says it was unreadable and when), an error names both paths, and the store
// starts empty. A save that fails logs one error per distinct reason, not one per attempt.
// Getters return the default when the key is missing or holds another type.
//
// File format (docs/prefs.md): one JSON object, each key mapped to an object naming its type,
//   {"PlayerData":{"s":"{...}"},"ShowRate":{"i":1},"Volume":{"f":0.8}}
// Floats are written with the shortest text that reads back to the same float; non-finite floats
// are written as the strings "nan", "inf" and "-inf".
// Every write and save is a `prefs` trace event (see docs/trace.md).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/engine_system.hpp"
#include "engine/core/reason_filter.hpp"

namespace ls {

class Log;
class Trace;

// Added to the engine as a system with no phases, so every module finds it with GetSystem<Prefs>().
class Prefs : public EngineSystem {
 public:
  using Value = std::variant<int, float, std::string>;
  // The largest store file Load reads (the game's own stay far below it).
  static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;

  // An empty path keeps the store in memory only (tests).
  Prefs(std::string path, Log* log = nullptr, Trace* trace = nullptr);

  void Tick(Phase) override {}

  // Loads the file if it exists (a missing file is an empty store, not an error); false (and an
  // empty store) when it was unreadable.
  bool Load();
  // Writes the whole store atomically. False (logged) when the file could not be written; the
  // file on disk is then unchanged.
  bool Save();

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int v);
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, const std::string& v);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::string& path() const { return path_; }
  // Where an unreadable file was moved by the last Load ("" when none).
  const std::string& movedAside() const { return movedAside_; }
  const std::map<std::string, Value>& values() const { return values_; }
  // Changes not yet saved.
  bool dirty() const { return dirty_; }
  // The reason of the last failed Load or Save ("" after a success).
  const std::string& lastError() const { return lastError_; }
  // Whether the last Save reached the disk (false before the first one).
  bool lastSaveOk() const { return lastSaveOk_; }

  // The file text for a set of values, and back (false with a reason when the text is not a store).
  static std::string Serialize(const std::map<std::string, Value>& values);
  static bool Parse(const std::string& text, std::map<std::string, Value>* out, std::string* error);

 private:
  void Set(const std::string& key, Value v);
  void Fail(std::string message);
  // A save's write has reached storage ("" ) or not (the reason): its trace line.
  void Landed(const std::string& lost);
  std::string path_;
  Log* log_ = nullptr;
  Trace* trace_ = nullptr;
  std::map<std::string, Value> values_;
  std::string movedAside_;
  std::string lastError_;
  bool dirty_ = false;
  bool lastSaveOk_ = false;
  ReasonFilter saveFailures_;
  // An unreadable file that could not be moved aside must not be overwritten by an empty store.
  bool saveBlocked_ = false;
  // Expires with the store: a write-back that lands later finds no store to report to.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace ls
