/*
 * Keeps typed values in a map in memory and carries them to and from one JSON file. Load refills
 * the map through ReadFileBounded and Parse, the setters and deletes change only the map and mark
 * it dirty, and Save hands the serialized map to WriteFileAtomically. The outcome of a write comes
 * back through a callback, during Save or after it, and Landed turns that into state and a trace
 * event. The code tells types apart by the variant index (0 int, 1 float, 2 string), so the order
 * of alternatives in Value must not change.
 */
#include "engine/prefs/prefs.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/prefs/atomic_file.hpp"
#include "engine/prefs/bounded_read.hpp"

namespace ls {

namespace {

using nlohmann::json;

const char* TypeName(const Prefs::Value& v) {
  switch (v.index()) {
    case 0:
      return "int";
    case 1:
      return "float";
    default:
      return "string";
  }
}

// JSON has no NaN or infinity: those are written as strings so the value survives the trip.
json FloatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0.0f ? "inf" : "-inf";
  // Widening is exact, and the shortest text for the double reads back to the same double.
  return static_cast<double>(f);
}

bool FloatFromJson(const json& j, float* out) {
  // Whole numbers count too, so a hand-edited {"f": 1} reads as 1.0.
  if (j.is_number()) {
    const double d = j.get<double>();
    // A finite double beyond the float range has no defined conversion, so 1e39 is refused here,
    // before the cast.
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
      return false;
    *out = static_cast<float>(d);
    return true;
  }
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if (s == "nan")
    *out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "inf")
    *out = std::numeric_limits<float>::infinity();
  else if (s == "-inf")
    *out = -std::numeric_limits<float>::infinity();
  else
    return false;
  return true;
}

json ValueToJson(const Prefs::Value& v) {
  switch (v.index()) {
    case 0:
      return std::get<int>(v);
    case 1:
      return FloatToJson(std::get<float>(v));
    default:
      return std::get<std::string>(v);
  }
}

// Local time to the second. Two calls within one second give the same text, which is why Load may
// add a counter.
std::string StampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

}  // namespace

Prefs::Prefs(std::string path, Log* log, Trace* trace) : path_(std::move(path)), log_(log), trace_(trace) {}

std::string Prefs::Serialize(const std::map<std::string, Value>& values) {
  json root = json::object();
  for (const auto& [key, v] : values) {
    const char* tag = v.index() == 0 ? "i" : v.index() == 1 ? "f" : "s";
    // The nested braces build an object with a single pair, so an int 3 is stored as {"i": 3}.
    root[key] = json{{tag, ValueToJson(v)}};
  }
  // Indented so a person can read and fix the file; invalid UTF-8 is kept as replacement chars.
  return root.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Prefs::Parse(const std::string& text, std::map<std::string, Value>* out, std::string* error) {
  // The last argument turns exceptions off; malformed text gives a discarded value instead of a
  // throw.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    *error = "it is not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    *error = "its top level is not a JSON object";
    return false;
  }
  // Entries collect in a local map, so *out stays untouched when a later key turns out to be bad.
  std::map<std::string, Value> values;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const json& entry = it.value();
    const std::string where = "key \"" + it.key() + "\"";
    // Exactly one member is required, which also makes the begin() calls below valid.
    if (!entry.is_object() || entry.size() != 1) {
      *error = where + " is not an object with one of \"i\", \"f\" or \"s\"";
      return false;
    }
    const std::string tag = entry.begin().key();
    const json& v = entry.begin().value();
    // The range is tested before get<int>, which would narrow without complaint: 2147483648 ends
    // in the wrong type error below.
    if (tag == "i" && v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
        v <= std::numeric_limits<int>::max()) {
      values[it.key()] = v.get<int>();
    } else if (tag == "f") {
      float f = 0.0f;
      if (!FloatFromJson(v, &f)) {
        *error = where + " holds \"f\" that is not a float";
        return false;
      }
      values[it.key()] = f;
    } else if (tag == "s" && v.is_string()) {
      values[it.key()] = v.get<std::string>();
    } else {
      *error = where + " holds \"" + tag + "\" with a value of the wrong type";
      return false;
    }
  }
  *out = std::move(values);
  return true;
}

void Prefs::Fail(std::string message) {
  lastError_ = message;
  if (log_ != nullptr) log_->Error(message);
}

// State is reset before the file is looked at, so calling this again drops unsaved changes and
// lifts an earlier block on saving.
bool Prefs::Load() {
  movedAside_.clear();
  lastError_.clear();
  saveBlocked_ = false;
  values_.clear();
  dirty_ = false;
  if (path_.empty()) return true;
  namespace fs = std::filesystem;
  RemoveStaleTemporaries(path_);
  std::error_code ec;
  if (!fs::exists(path_, ec)) {
    if (trace_ != nullptr)
      trace_->Event("prefs", {{"op", "load"}, {"path", path_}, {"ok", true}, {"keys", 0}});
    return true;
  }
  std::string reason, text;
  // An empty reason is the success flag for both steps: each writes one on failure and leaves it
  // alone on success.
  if (ReadFileBounded(path_, kMaxFileBytes, &text, &reason)) Parse(text, &values_, &reason);
  if (reason.empty()) {
    if (trace_ != nullptr)
      trace_->Event("prefs", {{"op", "load"}, {"path", path_}, {"ok", true}, {"keys", values_.size()}});
    return true;
  }
  values_.clear();
  // Keep the player's file under a name that says what happened; never overwrite an earlier one.
  std::string aside = path_ + ".unreadable-" + StampNow();
  // A second file in the same second ends in "-2", a third in "-3". The stamp is taken afresh on
  // each pass.
  for (int n = 2; fs::exists(aside, ec); ++n)
    aside = path_ + ".unreadable-" + StampNow() + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  if (ec) {
    // Save refuses to write while this is set; only another Load clears it.
    saveBlocked_ = true;
    Fail("Prefs: " + path_ + " is unreadable (" + reason + ") and could not be moved to " + aside + " (" +
         ec.message() + "); starting with an empty store that will not be saved over it");
  } else {
    movedAside_ = aside;
    Fail("Prefs: " + path_ + " is unreadable (" + reason + "); moved it to " + aside +
         " and started with an empty store");
  }
  if (trace_ != nullptr)
    trace_->Event("prefs", {{"op", "load"}, {"path", path_}, {"ok", false}, {"moved_to", movedAside_}});
  return false;
}

bool Prefs::Save() {
  if (path_.empty()) {
    // A store in memory has nothing to write, so saving it counts as a success.
    dirty_ = false;
    lastSaveOk_ = true;
    return true;
  }
  bool ok = true;
  std::string failure;
  // Shared between Save and its callback, which may run after Save has returned. While saving is
  // true the outcome is parked in early; afterwards it goes straight to Landed.
  struct Landing {
    bool saving = true;
    std::optional<std::string> early;
  };
  auto landing = std::make_shared<Landing>();
  if (saveBlocked_) {
    ok = false;
    failure = "Prefs: not saving over the unreadable " + path_ + "; move it away and restart";
  } else {
    std::string error;
    // The save's trace line reports it once it is kept: on the desktop at once (the report then
    // waits for the end of Save), in the browser when browser storage holds it (storage_sync.hpp).
    auto landed = [this, alive = std::weak_ptr<char>(alive_), landing](const std::string& lost) {
      // This test must come before any use of this, because the store may be gone when a late
      // callback arrives. landing is held by the callback itself, so it is still valid.
      if (alive.expired()) return;
      if (landing->saving)
        landing->early = lost;
      else
        Landed(lost);
    };
    ok = WriteFileAtomically(path_, Serialize(values_), &error, true, landed);
    if (ok) {
      // Cleared only on success; a failed save leaves dirty_ as it was, so the changes still show
      // as unsaved.
      dirty_ = false;
      lastError_.clear();
      saveFailures_.Clear();
    } else {
      failure = "Prefs: save failed, " + path_ + " is unchanged: " + error;
    }
  }
  // Set before Landed runs below. In the other order, a loss reported during the write would be
  // overwritten by ok, which is true at that point.
  lastSaveOk_ = ok;
  if (!ok) {
    // One line per reason: a full disk would otherwise log every save of the run.
    lastError_ = failure;
    if (saveFailures_.Pass(failure) && log_ != nullptr) log_->Error(failure);
  }
  // When the write worked but no outcome has come yet, neither branch below traces anything; the
  // callback does it later through Landed.
  landing->saving = false;
  if (landing->early)
    Landed(*landing->early);
  else if (!ok && trace_ != nullptr)
    trace_->Event("prefs", {{"op", "save"}, {"path", path_}, {"ok", false}});
  return ok;
}

// May run long after Save returned true, so lastSaveOk_ can still turn false then. A success
// changes no state here, as Save has already recorded it.
void Prefs::Landed(const std::string& lost) {
  if (!lost.empty()) {
    // In memory only: the page has warned the player once; the run's end reports it.
    lastSaveOk_ = false;
    lastError_ = "Prefs: " + path_ + " is not in browser storage: " + lost;
  }
  if (trace_ == nullptr) return;
  if (lost.empty())
    trace_->Event("prefs", {{"op", "save"}, {"path", path_}, {"ok", true}});
  else
    trace_->Event("prefs", {{"op", "save"}, {"path", path_}, {"ok", false}, {"error", lastError_}});
}

int Prefs::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  // The index is checked first because std::get throws when the variant holds another type.
  return it != values_.end() && it->second.index() == 0 ? std::get<int>(it->second) : def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.index() == 1 ? std::get<float>(it->second) : def;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.index() == 2 ? std::get<std::string>(it->second) : def;
}

void Prefs::SetInt(const std::string& key, int v) { Set(key, v); }
void Prefs::SetFloat(const std::string& key, float v) { Set(key, v); }
void Prefs::SetString(const std::string& key, const std::string& v) { Set(key, v); }

// The value is traced before it is moved into the map. Replacing a key replaces its type as well:
// after SetInt on a float key, GetFloat returns its default. Writing an equal value still marks
// the store dirty.
void Prefs::Set(const std::string& key, Value v) {
  if (trace_ != nullptr)
    trace_->Event("prefs", {{"op", "set"}, {"key", key}, {"type", TypeName(v)}, {"value", ValueToJson(v)}});
  values_[key] = std::move(v);
  dirty_ = true;
}

void Prefs::DeleteKey(const std::string& key) {
  // Deleting a missing key neither marks the store dirty nor leaves a trace event.
  if (values_.erase(key) == 0) return;
  dirty_ = true;
  if (trace_ != nullptr) trace_->Event("prefs", {{"op", "delete"}, {"key", key}});
}

void Prefs::DeleteAll() {
  values_.clear();
  dirty_ = true;
  if (trace_ != nullptr) trace_->Event("prefs", {{"op", "delete_all"}});
}

}  // namespace ls
