/*
 * Converts advert settings, native adverts and ad-revenue messages between JSON and plain records,
 * with two levels of strictness. The from_json readers share small helpers that leave a field at
 * its default when the member is missing or null and throw on a wrong kind, so one bad member
 * fails the whole record. ParseNativeRevenue never throws for malformed JSON: it insists on a
 * numeric revenue and lets the other members default. For output, to_json builds a JSON value,
 * while ToJsonText builds an insertion-ordered one and dumps it as text.
 */
#include "game/Ads/AdRecords.hpp"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace ls::game {

namespace {

// Strict readers: a member of another kind is an error, as the JSON library the game was built
// against raises one.
void ReadInt(const nlohmann::json& j, const char* name, int& out) {
  // The contains test must come first: operator[] on a const JSON object has no defined result for
  // an absent key.
  if (!j.contains(name) || j[name].is_null()) return;
  const auto& v = j[name];
  // Judged by how the number is written: 25 passes, while 25.0 is a floating-point value and
  // throws.
  if (!v.is_number_integer()) throw std::invalid_argument(std::string(name) + " is not an integer");
  const auto x = v.get<long long>();
  // Checked in the wider type before narrowing, so 3000000000 throws instead of wrapping to a
  // negative int.
  if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
    throw std::out_of_range(std::string(name) + " is out of range");
  out = static_cast<int>(x);
}
void ReadBool(const nlohmann::json& j, const char* name, bool& out) {
  if (!j.contains(name) || j[name].is_null()) return;
  if (!j[name].is_boolean()) throw std::invalid_argument(std::string(name) + " is not a truth value");
  out = j[name].get<bool>();
}
// Integers are accepted as well as fractions. The limit is that of the destination type: 1e39
// throws for a float field but fits a double.
template <class F>
void ReadNumber(const nlohmann::json& j, const char* name, F& out) {
  if (!j.contains(name) || j[name].is_null()) return;
  if (!j[name].is_number()) throw std::invalid_argument(std::string(name) + " is not a number");
  const double x = j[name].get<double>();
  if (x > static_cast<double>(std::numeric_limits<F>::max()) ||
      x < -static_cast<double>(std::numeric_limits<F>::max()))
    throw std::out_of_range(std::string(name) + " is out of range");
  out = static_cast<F>(x);
}
void ReadText(const nlohmann::json& j, const char* name, std::string& out) {
  if (!j.contains(name) || j[name].is_null()) return;
  if (!j[name].is_string()) throw std::invalid_argument(std::string(name) + " is not a text");
  out = j[name].get<std::string>();
}
void RequireObject(const nlohmann::json& j, const char* what) {
  if (!j.is_object()) throw std::invalid_argument(std::string(what) + " must be a JSON object");
}

}  // namespace

// Fills a fresh record and assigns it last, so a throw leaves p as it was, and absent members get
// the defaults rather than p's earlier values.
void from_json(const nlohmann::json& j, AdConfigParam& p) {
  RequireObject(j, "AdConfigParam");
  AdConfigParam r;
  ReadInt(j, "interGap", r.interGap);
  ReadInt(j, "appOpenGap", r.appOpenGap);
  ReadInt(j, "collapseGap", r.collapseGap);
  ReadBool(j, "showNative", r.showNative);
  ReadBool(j, "ageRestricted", r.ageRestricted);
  ReadBool(j, "showCollapse", r.showCollapse);
  ReadNumber(j, "baitRate", r.baitRate);
  p = r;
}

void to_json(nlohmann::json& j, const AdConfigParam& p) {
  j = {{"interGap", p.interGap},     {"appOpenGap", p.appOpenGap},       {"collapseGap", p.collapseGap},
       {"showNative", p.showNative}, {"ageRestricted", p.ageRestricted}, {"showCollapse", p.showCollapse},
       {"baitRate", p.baitRate}};
}

void from_json(const nlohmann::json& j, NativeAdData& d) {
  RequireObject(j, "NativeAdData");
  NativeAdData r;
  ReadInt(j, "id", r.id);
  ReadText(j, "title", r.title);
  ReadText(j, "advertiser", r.advertiser);
  ReadText(j, "body", r.body);
  ReadText(j, "cta", r.cta);
  ReadNumber(j, "rating", r.rating);
  ReadText(j, "icon", r.icon);
  ReadText(j, "img", r.img);
  d = r;
}

void to_json(nlohmann::json& j, const NativeAdData& d) {
  j = {{"id", d.id},     {"title", d.title}, {"advertiser", d.advertiser},
       {"body", d.body}, {"cta", d.cta},     {"rating", d.rating},
       {"icon", d.icon}, {"img", d.img}};
}

// A float is widened to double when stored, so a baitRate of 0.1f prints as 0.10000000149011612.
std::string ToJsonText(const AdConfigParam& p) {
  nlohmann::ordered_json j;
  j["interGap"] = p.interGap;
  j["appOpenGap"] = p.appOpenGap;
  j["collapseGap"] = p.collapseGap;
  j["showNative"] = p.showNative;
  j["ageRestricted"] = p.ageRestricted;
  j["showCollapse"] = p.showCollapse;
  j["baitRate"] = p.baitRate;
  return j.dump();
}

std::string ToJsonText(const NativeAdData& d) {
  nlohmann::ordered_json j;
  j["id"] = d.id;
  j["title"] = d.title;
  j["advertiser"] = d.advertiser;
  j["body"] = d.body;
  j["cta"] = d.cta;
  j["rating"] = d.rating;
  j["icon"] = d.icon;
  j["img"] = d.img;
  // Texts from the plugin may hold invalid UTF-8; the log line must not throw on them.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<services::AdInfo> ParseNativeRevenue(const std::string& json, std::string* error) {
  // With exceptions turned off, bad syntax yields a discarded value, which fails the is_object
  // test below.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object() || !j.contains("revenue") || !j["revenue"].is_number()) {
    if (error != nullptr) *error = j.is_discarded() ? "not valid JSON" : "no \"revenue\" number";
    return std::nullopt;
  }
  // Unlike ReadText, a member of the wrong kind gives an empty string here, so it cannot cost the
  // revenue report.
  auto text = [&j](const char* k) {
    return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : std::string();
  };
  services::AdInfo info;
  info.adUnitIdentifier = text("adUnitId");
  info.adFormat = text("adFormat");
  info.networkName = text("networkName");
  info.networkPlacement = text("networkPlacement");
  info.placement = text("placement");
  info.creativeIdentifier = text("creativeId");
  info.revenue = j["revenue"].get<double>();
  info.revenuePrecision = text("revenuePrecision");
  info.waterfallInfo = text("waterfallInfo");
  if (j.contains("latencyMillis") && j["latencyMillis"].is_number_integer()) {
    const auto& l = j["latencyMillis"];
    // The parser stores non-negative integers as unsigned, so 9223372036854775808 is possible and
    // is clamped to INT64_MAX. The unsigned test goes first because -1 read as uint64_t would look
    // huge and be clamped too.
    info.latencyMillis = l.is_number_unsigned() && l.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                             ? INT64_MAX
                             : l.get<int64_t>();
  }
  info.dspName = text("dspName");
  return info;
}

}  // namespace ls::game
