// The body of a remote-config fetch: a JSON object of key -> value (every platform).
#include <nlohmann/json.hpp>

#include "services/remoteconfig/remote_config.hpp"

namespace ls::services {

std::string RemoteBodyTooLargeError(const std::string& url) {
  return "RemoteConfig: fetch of '" + url + "' failed: the answer is larger than " +
         std::to_string(kMaxRemoteBodyBytes / (1024 * 1024)) + " MiB";
}

FetchResult ParseRemoteValues(const std::string& body, const std::string& where) {
  FetchResult r;
  // Exceptions are off, so malformed text comes back as a discarded value and is reported through
  // `error` rather than thrown.
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) {
    r.error = "RemoteConfig: '" + where + "' is not valid JSON";
    return r;
  }
  if (!j.is_object()) {
    r.error = "RemoteConfig: '" + where + "' must hold a JSON object of key -> value, found " +
              std::string(j.type_name());
    return r;
  }
  // Strings are unwrapped and the rest dumped, so "5" and 5 both serve as 5, while null becomes
  // the text null. An empty object succeeds with no values.
  for (auto& [key, value] : j.items())
    r.values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  r.ok = true;
  return r;
}

}  // namespace ls::services
