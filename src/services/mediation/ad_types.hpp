// The plain records the mediation stand-in and its callers share: formats, ad information,
// errors, and the network settings of `--ads` (see docs/ads.md for the settings text).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/math.hpp"

namespace ls::services {

enum class AdFormat { AppOpen, Banner, Interstitial, Rewarded, Native };
constexpr int kAdFormatCount = 5;
// The format label the ad information carries ("APPOPEN", "BANNER", "INTER", "REWARDED", "NATIVE").
const char* AdFormatLabel(AdFormat f);
// The settings and trace name ("app_open", "banner", "inter", "rewarded", "native").
const char* AdFormatKey(AdFormat f);

struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  double revenue = 0.0;  // US dollars
  std::string revenuePrecision;
  std::string waterfallInfo;
  int64_t latencyMillis = 0;
  std::string dspName;
};

struct AdErrorInfo {
  int code = 0;
  std::string message;
};

// A screen rectangle in pixels, origin at the bottom-left (the pointer's convention).
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

struct AdFormatSettings {
  double fill = 1.0;         // chance that a load fills
  double latency = 0.5;      // seconds from load request to result
  double displayFail = 0.0;  // chance that a show fails to display
  double revenue = 0.002;    // US dollars per impression
};

struct AdsSettings {
  AdFormatSettings formats[kAdFormatCount];
  double initLatency = 0.5;     // seconds from initialise to the initialised notification
  double closeAfter = 3.0;      // interstitial / app-open: seconds until the close button shows
  double rewardedLength = 5.0;  // rewarded: seconds until the reward is granted
  bool watchRewarded = true;    // the built-in player watches rewarded adverts to the end
  double bannerRefresh = 30.0;  // seconds between banner refreshes while shown

  AdFormatSettings& For(AdFormat f) { return formats[static_cast<int>(f)]; }
  const AdFormatSettings& For(AdFormat f) const { return formats[static_cast<int>(f)]; }
  // "key=value,key=value"; see docs/ads.md. Empty text: the defaults. On error: empty, with `error`
  // naming the item that was wrong.
  static std::optional<AdsSettings> Parse(const std::string& text, std::string* error);
};

}  // namespace ls::services
