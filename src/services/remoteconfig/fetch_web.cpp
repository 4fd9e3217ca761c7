// The browser's network side of RemoteConfig: the page's fetch(), with an AbortController for the
// time-out and the desktop's cap on the answer's size (kMaxRemoteBodyBytes). The result comes back on a later
// turn of the browser's event loop; the service picks it up on the first frame after that. The transfer
// shares its state with the job, so a job (or the whole service) destroyed mid-transfer leaves the late
// answer nowhere to write but its own state.
#include <emscripten.h>

#include <memory>
#include <string>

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

// How a transfer ended (ls_web_fetch_start's `finish`).
enum WebFetchEnd { kBody = 0, kHttpStatus = 1, kTooLarge = 2, kFailed = 3 };

// Called by the page when the transfer is over: the body's bytes, the HTTP status (as text), or
// the reason it failed. The messages are the desktop's (fetch_desktop.cpp).
extern "C" EMSCRIPTEN_KEEPALIVE void ls_web_fetch_done(void* ref, int end, const char* data, int size) {
  using namespace ls::services;
  std::unique_ptr<WebFetchRef> holder(static_cast<WebFetchRef*>(ref));
  WebFetchState& s = **holder;
  const std::string text(data, static_cast<size_t>(size));
  switch (end) {
    case kBody:
      s.result = ParseRemoteValues(text, s.url);
      break;
    case kHttpStatus:
      s.result.error = "RemoteConfig: fetch of '" + s.url + "' answered HTTP " + text;
      break;
    case kTooLarge:
      s.result.error = RemoteBodyTooLargeError(s.url);
      break;
    default:
      s.result.error = "RemoteConfig: fetch of '" + s.url + "' failed: " + text;
      break;
  }
  s.done = true;
}

// The transfer: the status first, then the body read chunk by chunk and stopped (the connection
// aborted) as soon as it passes `cap` bytes, so an endless answer costs no more than the cap.
// clang-format off
EM_JS(void, ls_web_fetch_start, (void* ref, const char* url, double timeoutMs, double cap), {
  const u = UTF8ToString(url);
  const ctrl = typeof AbortController !== 'undefined' ? new AbortController() : null;
  let over = false;
  const timer = setTimeout(function() { if (ctrl) ctrl.abort(); }, timeoutMs);
  const finish = function(end, bytes) {
    if (over) return;
    over = true;
    clearTimeout(timer);
    if (end === 2 && ctrl) ctrl.abort();
    const p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    _ls_web_fetch_done(ref, end, p, bytes.length);
    _free(p);
  };
  const say = function(end, text) {
    const n = lengthBytesUTF8(text) + 1;
    const bytes = new Uint8Array(n - 1);
    stringToUTF8Array(text, bytes, 0, n);
    finish(end, bytes);
  };
  const fail = function(e) {
    say(3, e && e.name === 'AbortError' ? 'no answer within ' + timeoutMs + ' ms'
                                        : String((e && e.message) || e));
  };
  const read = function(r) {
    if (!r.body || !r.body.getReader) {
      return r.arrayBuffer().then(function(b) {
        b.byteLength > cap ? finish(2, new Uint8Array(0)) : finish(0, new Uint8Array(b));
      });
    }
    const reader = r.body.getReader();
    const chunks = [];
    let size = 0;
    const next = function() {
      return reader.read().then(function(part) {
        if (over) return;
        if (part.done) {
          const all = new Uint8Array(size);
          let at = 0;
          for (const c of chunks) { all.set(c, at); at += c.length; }
          return finish(0, all);
        }
        size += part.value.length;
        if (size > cap) {
          reader.cancel().catch(function() {});
          return finish(2, new Uint8Array(0));
        }
        chunks.push(part.value);
        return next();
      });
    };
    return next();
  };
  try {
    fetch(u, {signal: ctrl ? ctrl.signal : undefined, cache: 'no-store'})
      .then(function(r) {
        if (!r.ok) return say(1, String(r.status));
        if (Number(r.headers.get('content-length') || 0) > cap) return finish(2, new Uint8Array(0));
        return read(r);
      })
      .catch(fail);
  } catch (e) {
    fail(e);
  }
});
// clang-format on

namespace ls::services {

std::unique_ptr<FetchJob> StartFetch(const std::string& url, double timeoutSeconds) {
  auto state = std::make_shared<WebFetchState>();
  state->url = url;
  auto job = std::make_unique<WebFetchJob>(state);
  // The page holds one reference until its answer is in (ls_web_fetch_done drops it).
  ls_web_fetch_start(new WebFetchRef(std::move(state)), url.c_str(), timeoutSeconds * 1000.0,
                     static_cast<double>(kMaxRemoteBodyBytes));
  return job;
}

}  // namespace ls::services
