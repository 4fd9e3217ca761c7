// Trace: JSON Lines of observable events, one an line: {"frame":N,"t":seconds,"ev":"kind",...}.
// Tests and acceptance checks read it; see docs/trace.md for every event kind and its fields.
// Disabled (no file, no listeners) it costs one branch per event.
// A file that can no longer be written (a closed pipe, a full disk) is closed at the first failed
// line and the write-error handler is told once, with the reason; listeners go on receiving.
#pragma once

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ls {

class Time;

class Trace {
 public:
  using Listener = std::function<void(const nlohmann::json&)>;
  using WriteErrorHandler = std::function<void(const std::string& reason)>;
  explicit Trace(const Time& time) : time_(time) {}
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  bool Open(const std::string& path);
  void Close();
  bool enabled() const { return file_ != nullptr || !listeners_.empty(); }
  // Whether Event does anything (a file, a listener or the hash): callers on a hot path check it
  // before building the fields.
  bool wanted() const { return enabled() || hashing_; }
  // Fields are merged after frame, t and ev.
  void Event(const char* ev, nlohmann::json fields = nlohmann::json::object());
  int AddListener(Listener l);
  // Called once when the file cannot be written any more (after it was closed).
  void set_onWriteError(WriteErrorHandler h) { onWriteError_ = std::move(h); }
  void RemoveListener(int id);
  // Running hash of every line written (or that would have been), for determinism tests.
  uint64_t hash() const { return hash_; }
  void set_hashing(bool on) { hashing_ = on; }

 private:
  const Time& time_;
  std::FILE* file_ = nullptr;
  WriteErrorHandler onWriteError_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
  uint64_t hash_ = 1469598103934665603ull;
  bool hashing_ = false;
};

}  // namespace ls
