// Prefs: the persistent preferences store (int, float and string values by key). It lives in one
// JSON file in the data dir, is loaded at start, and is written only by Save (on request and at
// quit). Saving is atomic: a temporary file is written, flushed to disk and renamed over the old
// one, so a crash at any moment leaves either the old or the new file, never a torn one.
// A store file that cannot be read is moved aside (its new name says it was unreadable and when),
// an error names both paths, and the store starts empty.
// Getters return the default when the key is missing or holds another type.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/core/engine_system.hpp"

namespace ls {

class Log;
class Trace;

// Added to the engine as a system with no phases, so every module finds it with GetSystem<Prefs>().
class Prefs : public EngineSystem {
 public:
  using Value = std::variant<int, float, std::string>;

  // An empty path keeps the store in memory only (tests).
  Prefs(std::string path, Log* log = nullptr, Trace* trace = nullptr);

  // Loads the file if it exists; false (and an empty store) when it was unreadable.
  void Tick(Phase) override {}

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

 private:
  void Set(const std::string& key, Value v);
  std::string path_;
  Log* log_ = nullptr;
  Trace* trace_ = nullptr;
  std::map<std::string, Value> values_;
  std::string movedAside_;
  bool dirty_ = false;
};

}  // namespace ls
