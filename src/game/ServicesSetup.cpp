/*
 * Reads the service settings and notification texts from JSON and creates the controllers that use
 * them. ReadJson and Text do the checked reading; the two loaders fill controller records and
 * report the first problem as one message naming the file and field. AddServiceControllers copies
 * both results into the engine only when both files pass, while BuildAndPrintNotificationPlan
 * needs just the texts, runs the engine for a while and prints the plan.
 */
#include "game/ServicesSetup.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/prefs/bounded_read.hpp"
#include "game/Ads/AdsController.hpp"
#include "game/Firebase/FirebaseController.hpp"
#include "game/PushNotification/PushNotification.hpp"
#include "services/notifications/local_notifications.hpp"

namespace ls::game {

namespace {

// Reads at most 16 MiB and accepts only a JSON object at the top level, so callers can look up
// keys without checking the type again.
bool ReadJson(const std::string& path, nlohmann::json& out, std::string* error) {
  std::string text, why;
  if (!ReadFileBounded(path, 16u * 1024u * 1024u, &text, &why)) {
    *error = "cannot read '" + path + "': " + why;
    return false;
  }
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // check turns into an error message.
  out = nlohmann::json::parse(text, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    *error = "'" + path + "' is not a JSON object";
    return false;
  }
  return true;
}

bool Text(const nlohmann::json& j, const char* key, const std::string& where, std::string& out,
          std::string* error) {
  // The key is tested before it is indexed, because operator[] on a const JSON object must not be
  // given a missing key. On failure out keeps its old value.
  if (!j.contains(key) || !j[key].is_string()) {
    *error = where + ": field '" + key + "' must be a text";
    return false;
  }
  out = j[key].get<std::string>();
  return true;
}

// Fills fb and ads as it goes, so a failure part way leaves them partly written. Callers should
// pass records they can throw away.
bool LoadServiceSettings(const std::string& path, FirebaseController& fb, AdsController& ads,
                         std::string* error) {
  nlohmann::json j;
  if (!ReadJson(path, j, error)) return false;
  if (!j.contains("remoteDefaults") || !j["remoteDefaults"].is_array()) {
    *error = path + ": field 'remoteDefaults' must be an array of {key, value}";
    return false;
  }
  for (size_t i = 0; i < j["remoteDefaults"].size(); ++i) {
    const auto& e = j["remoteDefaults"][i];
    const std::string where = path + ": remoteDefaults[" + std::to_string(i) + "]";
    DefaultFirebaseRemoteConfigItem item;
    if (!e.is_object() || !Text(e, "key", where, item.key, error) ||
        !Text(e, "value", where, item.value, error)) {
      // Text has already written its own message when a field is at fault; error is still empty
      // only when the entry is not an object. This counts on error being empty on entry.
      if (error->empty()) *error = where + " must be an object";
      return false;
    }
    fb.defaultParams.push_back(item);
  }
  if (!j.contains("ads") || !j["ads"].is_object()) {
    *error = path + ": field 'ads' must be an object";
    return false;
  }
  const auto& a = j["ads"];
  const std::string where = path + ": ads";
  std::string env, level;
  // The chain stops at the first bad field, so the message names that one. The last two go into
  // local strings because they still have to be matched against the allowed words.
  if (!Text(a, "appOpenIdAndroid", where, ads.appOpenIdAndroid, error) ||
      !Text(a, "bannerIdAndroid", where, ads.bannerIdAndroid, error) ||
      !Text(a, "interstitialIdAndroid", where, ads.interstitialIdAndroid, error) ||
      !Text(a, "rewardedIdAndroid", where, ads.rewardedIdAndroid, error) ||
      !Text(a, "nativeIdAndroid", where, ads.nativeIdAndroid, error) ||
      !Text(a, "adjustAppTokenAndroid", where, ads.adjustAppTokenAndroid, error) ||
      !Text(a, "adjustEnvironment", where, env, error) || !Text(a, "adjustLogLevel", where, level, error))
    return false;
  if (env != "sandbox" && env != "production") {
    *error = where + ": 'adjustEnvironment' must be \"sandbox\" or \"production\", not '" + env + "'";
    return false;
  }
  // Only two words get past the check above, so anything other than sandbox is production here.
  ads.adjustEnvironment = env == "sandbox" ? services::AttributionEnvironment::Sandbox
                                           : services::AttributionEnvironment::Production;
  bool found = false;
  // Matches the text against each level's name, so the names live in one place. The loop needs the
  // enumerators to run from 0 without gaps and Suppress to stay last; a level added after it would
  // never be found.
  for (int l = 0; l <= static_cast<int>(services::AttributionLogLevel::Suppress); ++l)
    if (level == services::AttributionLogLevelName(static_cast<services::AttributionLogLevel>(l))) {
      ads.adjustLogLevel = static_cast<services::AttributionLogLevel>(l);
      found = true;
    }
  if (!found) {
    *error = where + ": 'adjustLogLevel' '" + level +
             "' is not one of verbose, debug, info, warn, error, assert, suppress";
    return false;
  }
  // Only a real JSON boolean passes: the text "true" or the number 1 is refused rather than
  // converted.
  if (!a.contains("isTestAds") || !a["isTestAds"].is_boolean()) {
    *error = where + ": field 'isTestAds' must be true or false";
    return false;
  }
  ads.isTestAds = a["isTestAds"].get<bool>();
  return true;
}

}  // namespace

bool LoadNotificationTexts(const std::string& path, PushNotification& p, std::string* error) {
  nlohmann::json j;
  if (!ReadJson(path, j, error)) return false;
  // Each row pairs a JSON key with a reference to the list in p, so assigning through the row
  // fills the component directly. A new list needs a row here to be loaded.
  struct L {
    const char* name;
    std::vector<std::string>& v;
  } lists[] = {{"morningMondayTitle", p.morningMondayTitle},
               {"morningMondayDescribe", p.morningMondayDescribe},
               {"eveningMondayTitle", p.eveningMondayTitle},
               {"eveningMondayDescribe", p.eveningMondayDescribe},
               {"morningDayTitle", p.morningDayTitle},
               {"morningDayDescribe", p.morningDayDescribe},
               {"eveningDayTitle", p.eveningDayTitle},
               {"eveningDayDescribe", p.eveningDayDescribe},
               {"morningWeekendTitle", p.morningWeekendTitle},
               {"morningWeekendDescribe", p.morningWeekendDescribe},
               {"eveningWeekendTitle", p.eveningWeekendTitle},
               {"eveningWeekendDescribe", p.eveningWeekendDescribe},
               {"notibackTitle", p.notibackTitle},
               {"notibackDescribe", p.notibackDescribe}};
  for (auto& l : lists) {
    // The order of the tests matters: the key must exist before it is indexed, and emptiness is
    // tested on its own because all_of is true for an empty array.
    const bool ok = j.contains(l.name) && j[l.name].is_array() && !j[l.name].empty() &&
                    std::all_of(j[l.name].begin(), j[l.name].end(),
                                [](const nlohmann::json& e) { return e.is_string(); });
    if (!ok) {
      *error = path + ": field '" + l.name + "' must be a non-empty array of texts";
      return false;
    }
    // Lists ahead of a faulty one have already been replaced when the function returns false, so p
    // is complete only on true.
    l.v = j[l.name].get<std::vector<std::string>>();
  }
  return true;
}

bool AddServiceControllers(Engine& engine, const std::string& assetsDir) {
  // Validate into detached records first, so a bad file creates nothing.
  FirebaseController fbSettings;
  AdsController adsSettings;
  PushNotification pushTexts;
  std::string error;
  // The second file is read only when the first one passes, so a single message is logged even if
  // both are bad.
  if (!LoadServiceSettings(assetsDir + "/data/services.json", fbSettings, adsSettings, &error) ||
      !LoadNotificationTexts(assetsDir + "/data/notifications.json", pushTexts, &error)) {
    engine.log().Error("ServicesSetup: " + error);
    return false;
  }
  // Each component is built from its filled record, so the settings are in place from the moment
  // it is added.
  engine.CreateObject("FirebaseController").AddComponent<FirebaseController>(fbSettings);
  engine.CreateObject("AdsController").AddComponent<AdsController>(adsSettings);
  engine.CreateObject("PushNotification").AddComponent<PushNotification>(pushTexts);
  return true;
}

int BuildAndPrintNotificationPlan(Engine& engine, const std::string& assetsDir, const std::string& dataDir,
                                  std::FILE* out, std::FILE* err) {
  // The component goes in first and its texts are loaded straight into it; that must be done
  // before the frames below, where start-up draws from the lists.
  auto& push = engine.CreateObject("PushNotification").AddComponent<PushNotification>();
  std::string error;
  if (!LoadNotificationTexts(assetsDir + "/data/notifications.json", push, &error)) {
    std::fprintf(err, "liftshine: --notifications: %s\n", error.c_str());
    return 1;
  }
  // The permission answers take half a second; both start-up runs have planned after 1.5 s.
  for (int frame = 0; frame < 90; ++frame) engine.Frame();
  // The exit value is the printer's own once the plan is built; 1 is returned earlier when the
  // texts cannot be loaded.
  return services::PrintNotificationPlan(dataDir, out, err);
}

}  // namespace ls::game
