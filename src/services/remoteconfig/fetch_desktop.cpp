// The desktop's network side of RemoteConfig: one libcurl transfer on a worker thread.
#include <curl/curl.h>

#include <future>

#include "services/remoteconfig/remote_config.hpp"

namespace ls::services {

namespace {
// The body so far; a body past the cap stops the transfer (an endless or huge answer would
// otherwise grow memory until the process dies).
struct Body {
  std::string text;
  bool tooLarge = false;
};
size_t Append(char* data, size_t size, size_t n, void* user) {
  auto& body = *static_cast<Body*>(user);
  if (body.text.size() + size * n > kMaxRemoteBodyBytes) {
    body.tooLarge = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  body.text.append(data, size * n);
  return size * n;
}
}  // namespace

FetchResult FetchRemoteValues(const std::string& url, double timeoutSeconds) {
  FetchResult r;
  if (url.rfind("file://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    r.error = "RemoteConfig: unsupported URL '" + url + "' (use file:// or http://)";
    return r;
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    r.error = "RemoteConfig: libcurl could not start";
    return r;
  }
  Body body;
  const long ms = static_cast<long>(timeoutSeconds * 1000.0);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxRemoteBodyBytes));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (body.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    r.error = RemoteBodyTooLargeError(url);
    return r;
  }
  if (rc != CURLE_OK) {
    r.error = "RemoteConfig: fetch of '" + url + "' failed: " + curl_easy_strerror(rc);
    return r;
  }
  if (url.rfind("http", 0) == 0 && (status < 200 || status >= 300)) {
    r.error = "RemoteConfig: fetch of '" + url + "' answered HTTP " + std::to_string(status);
    return r;
  }
  return ParseRemoteValues(body.text, url);
}

namespace {

class ThreadFetchJob final : public FetchJob {
 public:
  ThreadFetchJob(const std::string& url, double timeoutSeconds)
      : result_(std::async(std::launch::async, FetchRemoteValues, url, timeoutSeconds)) {}
  // std::future's own destructor waits for the worker, so no transfer outlives the service.
  bool Ready() override { return Wait(0.0); }
  bool Wait(double seconds) override {
    return result_.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready;
  }
  FetchResult Take() override { return result_.get(); }

 private:
  std::future<FetchResult> result_;
};

}  // namespace

std::unique_ptr<FetchJob> StartFetch(const std::string& url, double timeoutSeconds) {
  return std::make_unique<ThreadFetchJob>(url, timeoutSeconds);
}

}  // namespace ls::services
