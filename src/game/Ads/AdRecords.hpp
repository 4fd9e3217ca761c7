// The plain records of the advert layer and their JSON forms.
//  AdConfigParam: the remote timing record ("AdConfigParam"). Missing members keep the
//    constructor defaults; a member of the wrong JSON kind makes the whole read fail (the reader
//    then falls back to a fresh default record).
//  Native revenue: the plugin's ad-revenue JSON, read into the mediation's ad information.
//  NativeAdData: one native advert as the native-ad plugin sends it. Missing members stay empty;
//    a member of the wrong kind fails the parse.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "services/mediation/ad_types.hpp"

namespace ls::game {

struct AdConfigParam {
  int interGap = 25;
  int appOpenGap = 20;
  int collapseGap = 20;
  bool showNative = false;
  bool ageRestricted = false;
  bool showCollapse = false;
  float baitRate = 0.0f;
};
void from_json(const nlohmann::json& j, AdConfigParam& p);
void to_json(nlohmann::json& j, const AdConfigParam& p);

struct NativeAdData {
  int id = 0;
  std::string title;
  std::string advertiser;
  std::string body;
  std::string cta;
  double rating = 0.0;
  std::string icon;
  std::string img;
};
void from_json(const nlohmann::json& j, NativeAdData& d);
// The records as JSON text with members in declaration order, as the game's logs and the debug
// overlay print them.
std::string ToJsonText(const AdConfigParam& p);
std::string ToJsonText(const NativeAdData& d);
void to_json(nlohmann::json& j, const NativeAdData& d);

// The native-ad plugin's revenue message as the mediation's ad information. Empty, with `error`
// naming the fault, when the text is not a JSON object with a numeric "revenue".
std::optional<services::AdInfo> ParseNativeRevenue(const std::string& json, std::string* error = nullptr);

}  // namespace ls::game
