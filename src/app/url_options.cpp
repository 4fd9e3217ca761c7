/*
 * Turns a page's query string into command-line arguments, one pass from left to right. Each item
 * between '&' signs is split at its first '=', percent-decoded, tested for repeats and against a
 * fixed list of names, then appended as a name and a value. The first bad item ends the pass with
 * an error. Values other than trace's are not judged here, and relative remote-config addresses
 * become absolute on the way.
 */
#include "app/url_options.hpp"

#include <array>
#include <set>

namespace ls::app {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only a letter followed by letters, digits, '+', '-' or '.' before the first ':' counts, so
// "dir/a:b" is relative, but "host:80/x" passes as absolute.
bool HasScheme(const std::string& s) {
  const size_t colon = s.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = s[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return false;
  }
  return true;
}

// The options a page address may set, each taking the value as given.
constexpr std::array<const char*, 7> kValueOptions = {"seed", "autoplay", "choices",      "ads",
                                                      "now",  "frames",   "remote-config"};

}  // namespace

// Clears `out` first, so it must not be the same string as `in`; on failure it keeps the part
// decoded so far.
bool DecodeUrlComponent(const std::string& in, std::string* out) {
  out->clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '+') {
      out->push_back(' ');
    } else if (c == '%') {
      // A missing digit counts as a bad one, so "%4" at the end fails; "%2F" gives 2 * 16 + 15 =
      // 47, a '/'.
      const int hi = i + 1 < in.size() ? HexValue(in[i + 1]) : -1;
      const int lo = i + 2 < in.size() ? HexValue(in[i + 2]) : -1;
      if (hi < 0 || lo < 0) return false;
      out->push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out->push_back(c);
    }
  }
  return true;
}

std::string ResolveUrl(const std::string& ref, const std::string& base) {
  if (HasScheme(ref)) return ref;
  // The query goes first, since a '/' inside it would mislead the search for the page's folder.
  std::string b = base.substr(0, base.find_first_of("?#"));
  const size_t scheme = b.find("://");
  const size_t hostEnd = scheme == std::string::npos ? std::string::npos : b.find('/', scheme + 3);
  const std::string origin = hostEnd == std::string::npos ? b : b.substr(0, hostEnd);
  if (!ref.empty() && ref.front() == '/') return origin + ref;
  if (hostEnd == std::string::npos) return origin + "/" + ref;
  return b.substr(0, b.rfind('/') + 1) + ref;
}

void AddSiteRemoteConfig(std::vector<std::string>* args, const std::string& pageUrl) {
  for (const std::string& a : *args)
    if (a == "--remote-config") return;
  args->insert(args->end(), {"--remote-config", ResolveUrl(kSiteRemoteConfig, pageUrl)});
}

UrlArguments UrlQueryToArguments(const std::string& query, const std::string& pageUrl) {
  UrlArguments out;
  std::string q = query;
  if (!q.empty() && q.front() == '?') q.erase(0, 1);
  if (const size_t hash = q.find('#'); hash != std::string::npos) q.erase(hash);
  std::set<std::string> seen;
  size_t pos = 0;
  while (pos <= q.size() && !q.empty()) {
    const size_t amp = q.find('&', pos);
    const std::string item = q.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
    // One past the end stops the loop; after a trailing '&' one empty item remains and is skipped.
    pos = amp == std::string::npos ? q.size() + 1 : amp + 1;
    if (item.empty()) continue;
    // Splitting before decoding keeps an escaped '&' or '=' as part of the value.
    const size_t eq = item.find('=');
    std::string name, value;
    if (!DecodeUrlComponent(item.substr(0, eq), &name) ||
        (eq != std::string::npos && !DecodeUrlComponent(item.substr(eq + 1), &value))) {
      out.error = "liftshine: the page address has a broken %-escape in '" + item + "'";
      return out;
    }
    // Compares decoded names, so "seed" and "s%65ed" clash.
    if (!seen.insert(name).second) {
      out.error = "liftshine: ?" + name + "= is given twice in the page address";
      return out;
    }
    if (eq == std::string::npos) {
      out.error = "liftshine: ?" + name + " needs a value (?" + name + "=...)";
      return out;
    }
    if (name == "trace") {
      if (value == "1") {
        out.args.insert(out.args.end(), {"--trace", "/dev/stdout"});
      } else if (value != "0") {
        out.error = "liftshine: ?trace=: '" + value + "' is not 0 or 1";
        return out;
      }
      continue;
    }
    bool known = false;
    for (const char* o : kValueOptions) known = known || name == o;
    if (!known) {
      out.error = "liftshine: ?" + name +
                  "= is not an option of the page (seed, autoplay, choices, ads, now, frames, "
                  "remote-config, trace)";
      return out;
    }
    // An empty value stays empty, as resolving it would yield the page's folder.
    if (name == "remote-config" && !value.empty()) value = ResolveUrl(value, pageUrl);
    out.args.push_back("--" + name);
    out.args.push_back(value);
  }
  return out;
}

}  // namespace ls::app
