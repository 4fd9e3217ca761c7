/*
 * Keeps a JSON plan of channels and notifications, saving it after each change, and prints such a
 * plan from a file or text. A channel must be registered before SendNotification accepts its id.
 * Permission runs apart from the plan: RequestPermission hands out a shared request that Tick
 * answers later, and scheduling does not consult it. The print functions need no
 * LocalNotifications object; they check the plan's text, turn it into rows and sort them before
 * writing.
 */
#include "services/notifications/local_notifications.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/prefs/atomic_file.hpp"
#include "engine/prefs/bounded_read.hpp"
#include "services/clock/wall_clock.hpp"

namespace ls::services {

// The final "?" is reached only by a value outside the enum.
const char* PermissionStatusName(PermissionStatus s) {
  switch (s) {
    case PermissionStatus::RequestPending:
      return "pending";
    case PermissionStatus::Allowed:
      return "allowed";
    case PermissionStatus::Denied:
      return "denied";
  }
  return "?";
}

LocalNotifications::LocalNotifications(Engine& engine, std::string planPath, bool grant, double answerDelay)
    : engine_(engine), path_(std::move(planPath)), grant_(grant), answerDelay_(answerDelay) {
  if (path_.empty()) return;
  // Leftovers of a write that was cut short: temporaries of processes that are gone, and the
  // single "<plan>.tmp" earlier versions wrote (an empty one when the disk was full).
  RemoveStaleTemporaries(path_);
  // The error_code overloads report through `ec` instead of throwing, so a leftover that cannot be
  // removed does not stop construction.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path_ + ".tmp", ec)) std::filesystem::remove(path_ + ".tmp", ec);
}

// The caller polls Status() on the returned object. The list in requests_ shares ownership, so a
// request is still answered, and permission_ still set, if the caller drops it.
std::shared_ptr<PermissionRequest> LocalNotifications::RequestPermission() {
  auto r = std::make_shared<PermissionRequest>();
  if (permission_ != PermissionStatus::RequestPending) {
    r->status_ = permission_;  // asked before: the answer stands
  } else {
    // With the default delay of 0.5, a request made at 10.0 is answered by the first Tick at or
    // after 10.5. Requests made while permission is still pending each get their own time.
    r->answerAt_ = engine_.time().unscaledTimeAsDouble() + answerDelay_;
    r->grant_ = grant_;
    requests_.push_back(r);
  }
  return r;
}

void LocalNotifications::Tick(Phase) {
  const double now = engine_.time().unscaledTimeAsDouble();
  for (auto it = requests_.begin(); it != requests_.end();) {
    if (now >= (*it)->answerAt_) {
      (*it)->status_ = (*it)->grant_ ? PermissionStatus::Allowed : PermissionStatus::Denied;
      // Kept for later requests, which then return already answered. It must be read from the
      // request before the erase below lets go of it.
      permission_ = (*it)->status_;
      engine_.trace().Event("notification",
                            {{"op", "permission"}, {"status", PermissionStatusName(permission_)}});
      // erase returns the next element, so the iterator is advanced by hand only in the other
      // branch.
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& c) {
  // Indexed by the value of Importance, so the order here must match the enum's.
  static const char* imp[] = {"low", "default", "high"};
  auto& chans = plan_["channels"];
  // Registering an id again replaces the old entry, which keeps ids unique in the plan; the new
  // entry goes to the end.
  chans.erase(
      std::remove_if(chans.begin(), chans.end(), [&](const nlohmann::json& j) { return j["id"] == c.id; }),
      chans.end());
  chans.push_back({{"id", c.id},
                   {"name", c.name},
                   {"description", c.description},
                   {"importance", imp[static_cast<int>(c.importance)]}});
  engine_.trace().Event("notification", {{"op", "channel"}, {"id", c.id}});
  Save();
}

void LocalNotifications::CancelAllNotifications() {
  // Channels stay registered and nextId_ runs on, so ids handed out earlier are not used again.
  plan_["notifications"] = nlohmann::json::array();
  engine_.trace().Event("notification", {{"op", "cancel_all"}});
  Save();
}

int LocalNotifications::SendNotification(const LocalNotification& n, const std::string& channelId) {
  bool known = false;
  for (auto& c : plan_["channels"]) known = known || c["id"] == channelId;
  if (!known) {
    engine_.log().Error("LocalNotifications: channel '" + channelId + "' is not registered; '" + n.title +
                        "' was not scheduled");
    return -1;
  }
  // The plan's dates are written and read as four-digit years.
  if (LocalTm(n.fireTime).tm_year + 1900 > 9999) {
    // tm_year counts from 1900, so 8099 (the year 9999) passes and 8100 ends up here.
    engine_.log().Error("LocalNotifications: '" + n.title +
                        "' would fire after the year 9999; not scheduled");
    return -1;
  }
  // Taken only after both checks, so a refused notification uses up no id. Ids start at 1 and
  // cannot be confused with the -1 of a refusal.
  const int id = nextId_++;
  // The printing code sorts by fireTime and formats its dates from it; it does not read fireLocal
  // back.
  nlohmann::json j = {{"id", id},
                      {"title", n.title},
                      {"text", n.text},
                      {"smallIcon", n.smallIcon},
                      {"largeIcon", n.largeIcon},
                      {"fireTime", static_cast<long long>(n.fireTime)},
                      {"fireLocal", FormatLocalDateTime(n.fireTime)},
                      {"channel", channelId}};
  // The key is left out for a one-time notification, and the printing code tells the two kinds
  // apart by its presence.
  if (n.repeatIntervalSeconds) j["repeatSeconds"] = *n.repeatIntervalSeconds;
  plan_["notifications"].push_back(j);
  nlohmann::json ev = {{"op", "schedule"},
                       {"title", n.title},
                       {"text", n.text},
                       {"fire", j["fireLocal"]},
                       {"channel", channelId}};
  if (n.repeatIntervalSeconds) ev["repeatSeconds"] = *n.repeatIntervalSeconds;
  engine_.trace().Event("notification", ev);
  Save();
  return id;
}

void LocalNotifications::Save() {
  if (path_.empty()) return;
  std::error_code ec;
  // The error is ignored here: if the directory is still missing, the write below fails and that
  // is what gets logged.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  // Titles and texts may hold bytes that are not valid UTF-8. The replace handler passed to dump
  // below substitutes a replacement character, where the default handler would throw.
  std::string why;
  // Rewritten at every change (dozens of times at start-up): atomic, but not flushed to the disk
  // each time; the plan is made again at every start anyway.
  if (WriteFileAtomically(path_, plan_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                          &why, false)) {
    saveFailures_.Clear();
    return;
  }
  // One line per reason: a full disk fails every one of the start-up's writes the same way.
  if (saveFailures_.Pass(why)) engine_.log().Error("LocalNotifications: cannot write the plan: " + why);
}

int PrintNotificationPlan(const std::string& dataDir, std::FILE* out, std::FILE* err) {
  const std::string path = dataDir + "/notifications.json";
  std::error_code ec;
  // A missing plan is a normal state: the message goes to `out` and the result is 0.
  if (!std::filesystem::exists(path, ec)) {
    std::fprintf(out, "No notification plan in '%s' (the game has not run there yet).\n", path.c_str());
    return 0;
  }
  std::string text, why;
  // The game's plans are a few kilobytes.
  if (!ReadFileBounded(path, 16u * 1024u * 1024u, &text, &why)) {
    std::fprintf(err, "LocalNotifications: '%s' cannot be read: %s\n", path.c_str(), why.c_str());
    return 1;
  }
  return PrintNotificationPlanText(text, path, out, err);
}

// Rows are collected in full before anything is printed, so a bad entry returns 1 with nothing
// written to `out`.
int PrintNotificationPlanText(const std::string& text, const std::string& path, std::FILE* out,
                              std::FILE* err) {
  // The false turns exceptions off: malformed text yields a discarded value, which the next check
  // catches.
  nlohmann::json plan = nlohmann::json::parse(text, nullptr, false);
  if (plan.is_discarded() || !plan.is_object() || !plan.contains("notifications") ||
      !plan["notifications"].is_array()) {
    std::fprintf(err,
                 "LocalNotifications: '%s' is not a notification plan (expected an object with "
                 "a \"notifications\" array)\n",
                 path.c_str());
    return 1;
  }
  struct Row {
    long long fire;
    std::string line;
    bool repeats;
  };
  std::vector<Row> rows;
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (size_t i = 0; i < plan["notifications"].size(); ++i) {
    const auto& n = plan["notifications"][i];
    // Each key is tested with contains before it is indexed, because indexing a const object with
    // a missing key is undefined. The type tests keep the get calls below from throwing.
    if (!n.is_object() || !n.contains("fireTime") || !n["fireTime"].is_number_integer() ||
        !n.contains("title") || !n["title"].is_string() || !n.contains("text") || !n["text"].is_string()) {
      std::fprintf(err, "LocalNotifications: '%s': notifications[%zu] lacks fireTime, title or text\n",
                   path.c_str(), i);
      return 1;
    }
    const auto t = static_cast<std::time_t>(n["fireTime"].get<long long>());
    std::string repeat = "once";
    // A repeatSeconds that is not an integer is ignored, and the notification is listed as
    // one-time.
    const bool repeats = n.contains("repeatSeconds") && n["repeatSeconds"].is_number_integer();
    if (repeats) {
      const long long s = n["repeatSeconds"].get<long long>();
      // Whole days are printed as days: 604800 gives "every 7 days", while 90000 gives "every
      // 90000 s".
      repeat = s % 86400 == 0 ? "every " + std::to_string(s / 86400) + " days"
                              : "every " + std::to_string(s) + " s";
    }
    // The range test below keeps the index inside days, falling back to the first name.
    const int wday = LocalTm(t).tm_wday;
    rows.push_back({static_cast<long long>(t),
                    std::string(days[wday >= 0 && wday < 7 ? wday : 0]) + " " +
                        FormatLocalDateTime(t).substr(0, 16) + "  " + repeat + "  " +
                        n["title"].get<std::string>() + " - " + n["text"].get<std::string>(),
                    repeats});
  }
  // Stable, so notifications with the same fire time keep their plan order. One sort serves both
  // lists, as each prints its rows in this order.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.fire < b.fire; });
  size_t weekly = 0;
  // Counts every repeating row, whatever its interval; the remainder is the one-time count.
  for (auto& r : rows) weekly += r.repeats ? 1 : 0;
  std::fprintf(out, "Weekly plan, local time (%zu):\n", weekly);
  for (auto& r : rows)
    if (r.repeats) std::fprintf(out, "%s\n", r.line.c_str());
  std::fprintf(out, "One-time (%zu):\n", rows.size() - weekly);
  for (auto& r : rows)
    if (!r.repeats) std::fprintf(out, "%s\n", r.line.c_str());
  return 0;
}

}  // namespace ls::services
