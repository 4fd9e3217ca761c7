/*
 * Names the advert formats and parses the --ads text into settings. Items are separated by commas
 * and applied from left to right over the defaults, so a later item overrides an earlier one. The
 * first bad item ends the parse.
 */
#include "services/mediation/ad_types.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace ls::services {

const char* AdFormatLabel(AdFormat f) {
  // Indexed by the enum's value, so this list and the one in AdFormatKey must follow the order of
  // AdFormat.
  static const char* n[] = {"APPOPEN", "BANNER", "INTER", "REWARDED", "NATIVE"};
  return n[static_cast<int>(f)];
}
const char* AdFormatKey(AdFormat f) {
  static const char* n[] = {"app_open", "banner", "inter", "rewarded", "native"};
  return n[static_cast<int>(f)];
}

namespace {
// A finite decimal number: "nan" and "inf" would make an advert that never closes.
bool ParseNumber(const std::string& s, double& out) {
  // Needed because strtod on an empty string stops at its start, which is also its end, and the
  // check below would accept it as 0.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1.5x" fails by ending early.
  return end == s.c_str() + s.size() && std::isfinite(out);
}
}  // namespace

// Fills a local copy, so a failure hands back no partly applied settings. Empty text gives the
// defaults.
std::optional<AdsSettings> AdsSettings::Parse(const std::string& text, std::string* error) {
  AdsSettings s;
  auto fail = [&](const std::string& why) -> std::optional<AdsSettings> {
    if (error != nullptr) *error = "Ads: bad --ads setting: " + why;
    return std::nullopt;
  };
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item.empty()) continue;
    if (item == "none") {
      // Zeroes the fill chance for each format but does not end the parse: "none,rewarded.fill=1"
      // leaves rewarded adverts as the one kind that fills.
      for (auto& f : s.formats) f.fill = 0.0;
      continue;
    }
    const auto eq = item.find('=');
    if (eq == std::string::npos) return fail("'" + item + "' is not key=value");
    std::string key = item.substr(0, eq);
    double v = 0.0;
    if (!ParseNumber(item.substr(eq + 1), v)) return fail("'" + item + "': the value is not a finite number");
    // These keys belong to the whole service, so they are matched before any format prefix is
    // split off; "inter.close_after" is not recognised here and ends as an unknown setting.
    if (key == "init_latency" || key == "close_after" || key == "rewarded_length" ||
        key == "banner_refresh") {
      if (v < 0.0) return fail("'" + item + "': must not be negative");
      (key == "init_latency"      ? s.initLatency
       : key == "close_after"     ? s.closeAfter
       : key == "rewarded_length" ? s.rewardedLength
                                  : s.bannerRefresh) = v;
      continue;
    }
    if (key == "watch") {
      s.watchRewarded = v != 0.0;
      continue;
    }
    // "inter.fill=0.5" targets one format, while a plain "fill=0.5" targets them all.
    std::vector<AdFormat> targets;
    std::string field = key;
    if (const auto dot = key.find('.'); dot != std::string::npos) {
      const std::string fmt = key.substr(0, dot);
      field = key.substr(dot + 1);
      bool found = false;
      for (int i = 0; i < kAdFormatCount; ++i)
        if (fmt == AdFormatKey(static_cast<AdFormat>(i))) {
          targets.push_back(static_cast<AdFormat>(i));
          found = true;
        }
      if (!found) return fail("'" + item + "': unknown format '" + fmt + "'");
    } else {
      for (int i = 0; i < kAdFormatCount; ++i) targets.push_back(static_cast<AdFormat>(i));
    }
    // Chances are held to 0 to 1, other fields just to non-negative values. The name itself is
    // checked later, so an unknown field with a negative value is reported as negative.
    const bool chance = field == "fill" || field == "display_fail";
    if (chance && (v < 0.0 || v > 1.0)) return fail("'" + item + "': a chance must lie in [0, 1]");
    if (!chance && v < 0.0) return fail("'" + item + "': must not be negative");
    for (AdFormat f : targets) {
      AdFormatSettings& fs = s.For(f);
      if (field == "fill")
        fs.fill = v;
      else if (field == "latency")
        fs.latency = v;
      else if (field == "display_fail")
        fs.displayFail = v;
      else if (field == "revenue")
        fs.revenue = v;
      else
        return fail("'" + item + "': unknown setting '" + field + "'");
    }
  }
  return s;
}

}  // namespace ls::services
