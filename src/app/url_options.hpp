// The browser's command line: the page's query string (`?seed=1&autoplay=1&trace=1`) as the
// arguments ParseCommandLine checks, so the web build takes the same options with the same
// checks and the same error lines as the desktop.
//   seed, autoplay, choices, ads, now, frames, remote-config  → --NAME VALUE
//   trace=1                                                   → --trace /dev/stdout (each trace
//                                                               line on the browser's console)
//   trace=0 (or absent)                                       → no trace
// A relative remote-config URL is resolved against the page's own address; without one the page
// asks its own folder's remote-config.json (AddSiteRemoteConfig), the site's remote values. Any
// other name, a name given twice or a name without a value is an error naming it. The data folder (browser
// storage) and the content folder (the page's data file) are the page's own and cannot be set.
#pragma once

#include <string>
#include <vector>

namespace ls::app {

struct UrlArguments {
  std::vector<std::string> args;  // after the program name, ready for ParseCommandLine
  std::string error;              // "" when the query was good
};

// `query` is location.search (with or without the leading '?'); `pageUrl` is location.href.
UrlArguments UrlQueryToArguments(const std::string& query, const std::string& pageUrl);

// The site's own remote values, "remote-config.json" beside the page: a deployed page's
// configuration server is the folder it is served from, edited without a rebuild. Appended as
// --remote-config when `args` names none.
inline constexpr const char* kSiteRemoteConfig = "remote-config.json";
void AddSiteRemoteConfig(std::vector<std::string>* args, const std::string& pageUrl);

// %XX and '+' decoded; false on a broken escape.
bool DecodeUrlComponent(const std::string& in, std::string* out);
// `ref` against `base` (http(s)://host/dir/page): an absolute URL stays as it is, "/x" is
// host-relative, anything else is relative to the page's folder. Query and fragment of the base
// are ignored.
std::string ResolveUrl(const std::string& ref, const std::string& base);

}  // namespace ls::app
