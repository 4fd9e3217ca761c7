// RemoteConfig: the remote-configuration stand-in. It holds default values, fetches a JSON object
// of key -> value from a URL (on the desktop file:// or http:// through libcurl on a worker thread;
// in the browser http(s):// through the page's fetch; both with a time-out), and serves activated
// values over the defaults. Values are texts: a JSON string member
// is served as its string, any other member as its JSON text.
//
// Every operation completes asynchronously and its callback runs on the main thread, in the
// Messages phase. Without a URL the service is offline: a fetch fails after its latency and the
// defaults keep serving. A fetch result is never delivered before `latency` seconds of unscaled
// time; in a deterministic (headless) run the main thread then waits for the worker (at most the
// time-out), so the result lands on the same frame every run. The browser never blocks: its
// result lands on the first frame after it arrived.
//
// Keys are listed in text order (defaults and activated values together). A fetch asked for while
// another is still on its way reports back at once with the status Pending.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "services/common/timed_queue.hpp"

namespace ls {
class Engine;
}

namespace ls::services {

enum class FetchStatus { Success, Failure, Pending };
const char* FetchStatusName(FetchStatus s);

struct RemoteConfigOptions {
  std::string url;              // empty: offline
  double timeoutSeconds = 5.0;  // whole transfer
  double latency = 0.1;         // earliest delivery of any result, unscaled seconds
  bool deterministic = true;    // wait for the worker at the due time instead of polling
};

// What a fetch produced: the parsed values, or an error naming the URL and the fault.
struct FetchResult {
  bool ok = false;
  std::map<std::string, std::string> values;
  std::string error;
};
// The largest answer a fetch accepts; a larger (or endless) one fails the fetch.
inline constexpr size_t kMaxRemoteBodyBytes = 1024u * 1024u;
// The error of a fetch whose answer passed kMaxRemoteBodyBytes (the desktop's and the browser's).
std::string RemoteBodyTooLargeError(const std::string& url);
// One fetch on its way (fetch_desktop.cpp: libcurl on a worker thread; fetch_web.cpp: the
// browser's fetch). Destroying a job never leaves a callback to a dead object behind.
class FetchJob {
 public:
  virtual ~FetchJob() = default;
  // True once the result is there (never blocks).
  virtual bool Ready() = 0;
  // Waits at most `seconds` for the result where the platform can block (the desktop); true
  // when it is there.
  virtual bool Wait(double seconds) = 0;
  // The result; only once Ready().
  virtual FetchResult Take() = 0;
};
std::unique_ptr<FetchJob> StartFetch(const std::string& url, double timeoutSeconds);
// Fetches and parses one URL, blocking (desktop only; the service runs it on a worker thread).
FetchResult FetchRemoteValues(const std::string& url, double timeoutSeconds);
// Parses the body of a fetch: a JSON object of key -> value. Exposed for the fuzz target.
FetchResult ParseRemoteValues(const std::string& body, const std::string& where);

class RemoteConfig : public EngineSystem {
 public:
  RemoteConfig(Engine& engine, RemoteConfigOptions options);
  ~RemoteConfig() override;

  // Registered at the next Messages phase; `done` then runs.
  void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done = {});
  // A cache expiration of 0 always asks the server. `done` runs when the request has finished,
  // successfully or not; read LastFetchStatus then. While a fetch runs the status is Pending.
  void FetchAsync(double cacheExpirationSeconds, std::function<void()> done);
  // Makes the last fetched values current; `done(changed)` runs on the main thread.
  void ActivateAsync(std::function<void(bool)> done = {});

  std::vector<std::string> Keys() const;
  // Activated value, else the default, else "" (unknown key).
  std::string GetValue(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  FetchStatus LastFetchStatus() const { return status_; }
  const std::string& LastFetchError() const { return error_; }

  void Tick(Phase phase) override;

 private:
  void Deliver(FetchResult r, std::function<void()> done);
  Engine& engine_;
  RemoteConfigOptions options_;
  TimedQueue queue_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  bool hasFetched_ = false;
  int inFlight_ = 0;
  double lastFetchAt_ = -1.0;
  FetchStatus status_ = FetchStatus::Failure;
  std::string error_;
  struct Pending {
    std::unique_ptr<FetchJob> job;
    double due = 0.0;
    std::function<void()> done;
  };
  std::vector<Pending> running_;
};

}  // namespace ls::services
