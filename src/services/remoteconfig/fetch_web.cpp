// The browser's network side of RemoteConfig: the page's fetch(), with an AbortController for the
// time-out. The result comes back on a later turn of the browser's event loop; the service picks
// it up on the first frame after that. The transfer shares its state with the job, so a job (or
// the whole service) destroyed mid-transfer leaves the late answer nowhere to write but its own
// state.
#include <emscripten.h>

#include "services/remoteconfig/remote_config.hpp"

namespace ls::services {

namespace {

struct WebFetchState {
  std::string url;
  bool done = false;
  FetchResult result;
};
using WebFetchRef = std::shared_ptr<WebFetchState>;

class WebFetchJob final : public FetchJob {
 public:
  explicit WebFetchJob(WebFetchRef state) : state_(std::move(state)) {}
  bool Ready() override { return state_->done; }
  bool Wait(double) override { return state_->done; }  // the page's thread never blocks
  FetchResult Take() override { return std::move(state_->result); }

 private:
  WebFetchRef state_;
};

}  // namespace

}  // namespace ls::services

// Called by the page when the transfer is over: ok with the body, or not with the reason.
extern "C" EMSCRIPTEN_KEEPALIVE void ls_web_fetch_done(void* ref, int ok, const char* text) {
  using namespace ls::services;
  auto* holder = static_cast<WebFetchRef*>(ref);
  WebFetchState& s = **holder;
  if (ok != 0) {
    s.result = ParseRemoteValues(text, s.url);
  } else {
    s.result.error = "RemoteConfig: fetch of '" + s.url + "' failed: " + text;
  }
  s.done = true;
  delete holder;
}

// clang-format off
EM_JS(void, ls_web_fetch_start, (void* ref, const char* url, double timeoutMs), {
  const u = UTF8ToString(url);
  const ctrl = typeof AbortController !== 'undefined' ? new AbortController() : null;
  let over = false;
  const timer = setTimeout(function() { if (ctrl) ctrl.abort(); }, timeoutMs);
  const finish = function(ok, text) {
    if (over) return;
    over = true;
    clearTimeout(timer);
    const n = lengthBytesUTF8(text) + 1;
    const p = _malloc(n);
    stringToUTF8(text, p, n);
    _ls_web_fetch_done(ref, ok, p);
    _free(p);
  };
  try {
    fetch(u, {signal: ctrl ? ctrl.signal : undefined, cache: 'no-store'})
      .then(function(r) {
        if (!r.ok) return finish(0, 'answered HTTP ' + r.status);
        return r.text().then(function(t) { finish(1, t); });
      })
      .catch(function(e) {
        finish(0, e && e.name === 'AbortError' ? 'no answer within ' + timeoutMs + ' ms'
                                               : String((e && e.message) || e));
      });
  } catch (e) {
    finish(0, String((e && e.message) || e));
  }
});
// clang-format on

namespace ls::services {

std::unique_ptr<FetchJob> StartFetch(const std::string& url, double timeoutSeconds) {
  auto state = std::make_shared<WebFetchState>();
  state->url = url;
  auto job = std::make_unique<WebFetchJob>(state);
  // The page holds one reference until its answer is in (ls_web_fetch_done drops it).
  ls_web_fetch_start(new WebFetchRef(std::move(state)), url.c_str(), timeoutSeconds * 1000.0);
  return job;
}

}  // namespace ls::services
