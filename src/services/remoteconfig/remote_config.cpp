#include "services/remoteconfig/remote_config.hpp"

#include <set>

#include "engine/core/engine.hpp"

namespace ls::services {

const char* FetchStatusName(FetchStatus s) {
  switch (s) {
    case FetchStatus::Success:
      return "success";
    case FetchStatus::Failure:
      return "failure";
    case FetchStatus::Pending:
      return "pending";
  }
  return "?";
}

RemoteConfig::RemoteConfig(Engine& engine, RemoteConfigOptions options)
    : engine_(engine), options_(std::move(options)) {}

// A job's own destructor waits for (desktop) or detaches from (browser) its transfer.
RemoteConfig::~RemoteConfig() = default;

void RemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done) {
  const double now = engine_.time().unscaledTimeAsDouble();
  queue_.Push(now, [this, d = std::move(defaults), done = std::move(done)]() mutable {
    defaults_ = std::move(d);
    if (done) done();
  });
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void()> done) {
  const double now = engine_.time().unscaledTimeAsDouble();
  status_ = FetchStatus::Pending;
  engine_.trace().Event("remote_config", {{"op", "fetch"}, {"url", options_.url}});
  if (inFlight_ > 0) {
    // A fetch is already on its way: this request reports back at once, still pending.
    queue_.Push(now, [this, done = std::move(done)] {
      status_ = FetchStatus::Pending;
      if (done) done();
    });
    return;
  }
  if (hasFetched_ && cacheExpirationSeconds > 0.0 && now - lastFetchAt_ < cacheExpirationSeconds) {
    // Served from the cache: the values fetched last time stay as they are.
    queue_.Push(now + options_.latency, [this, done = std::move(done)] {
      status_ = FetchStatus::Success;
      if (done) done();
    });
    return;
  }
  ++inFlight_;
  if (options_.url.empty()) {
    FetchResult r;
    r.error = "RemoteConfig: offline (no --remote-config URL); the defaults serve";
    queue_.Push(now + options_.latency, [this, r = std::move(r), done = std::move(done)]() mutable {
      Deliver(std::move(r), std::move(done));
    });
    return;
  }
  Pending p;
  p.job = StartFetch(options_.url, options_.timeoutSeconds);
  p.due = now + options_.latency;
  p.done = std::move(done);
  running_.push_back(std::move(p));
}

void RemoteConfig::Deliver(FetchResult r, std::function<void()> done) {
  --inFlight_;
  lastFetchAt_ = engine_.time().unscaledTimeAsDouble();
  if (r.ok) {
    fetched_ = std::move(r.values);
    hasFetched_ = true;
    status_ = FetchStatus::Success;
    error_.clear();
  } else {
    status_ = FetchStatus::Failure;
    error_ = r.error;
    engine_.log().Warning(r.error);
  }
  engine_.trace().Event("remote_config", {{"op", "fetch_done"}, {"status", FetchStatusName(status_)}});
  if (done) done();
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> done) {
  const double now = engine_.time().unscaledTimeAsDouble();
  queue_.Push(now, [this, done = std::move(done)] {
    const bool changed = hasFetched_ && active_ != fetched_;
    if (hasFetched_) active_ = fetched_;
    if (done) done(changed);
  });
}

std::vector<std::string> RemoteConfig::Keys() const {
  std::set<std::string> keys;
  for (auto& [k, v] : defaults_) keys.insert(k);
  for (auto& [k, v] : active_) keys.insert(k);
  return {keys.begin(), keys.end()};
}

std::string RemoteConfig::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return "";
}

bool RemoteConfig::HasKey(const std::string& key) const {
  return active_.count(key) != 0 || defaults_.count(key) != 0;
}

void RemoteConfig::Tick(Phase) {
  const double now = engine_.time().unscaledTimeAsDouble();
  // What was asked for before a fetch (the defaults) lands before its result, even when a slow
  // frame brings both due at once; what the result asks for (the activation) then lands in this
  // frame too, by the second run.
  queue_.RunDue(now);
  for (size_t i = 0; i < running_.size();) {
    Pending& p = running_[i];
    if (now < p.due) {
      ++i;
      continue;
    }
    bool ready = p.job->Ready();
    // The worker has its own time-out; a little slack covers thread start-up.
    if (!ready && options_.deterministic) ready = p.job->Wait(options_.timeoutSeconds + 1.0);
    if (!ready) {
      ++i;
      continue;
    }
    FetchResult r = p.job->Take();
    auto done = std::move(p.done);
    running_.erase(running_.begin() + static_cast<long>(i));
    Deliver(std::move(r), std::move(done));
  }
  queue_.RunDue(now);
}

}  // namespace ls::services
