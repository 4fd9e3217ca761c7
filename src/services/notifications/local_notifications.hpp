// LocalNotifications: the local-notification stand-in. A permission request stays pending for a
// short while (unscaled time) and is then answered; channels are registered by id; notifications
// are scheduled with a fire time (local wall clock, epoch seconds) and an optional repeat
// interval; CancelAll clears the plan. The plan (channels and notifications) is written
// atomically to `notifications.json` in the data dir at every change, so `liftshine
// --notifications` can print what a phone would fire. Each schedule and cancel is traced as
// `notification`. A notification for an unregistered channel is refused with an error. A plan
// that cannot be written is logged with its reason once (again when the reason changes).
#pragma once

#include <cstdio>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/reason_filter.hpp"

namespace ls {
class Engine;
}

namespace ls::services {

enum class PermissionStatus { RequestPending, Allowed, Denied };
const char* PermissionStatusName(PermissionStatus s);

class PermissionRequest {
 public:
  PermissionStatus Status() const { return status_; }

 private:
  friend class LocalNotifications;
  PermissionStatus status_ = PermissionStatus::RequestPending;
  double answerAt_ = 0.0;
  bool grant_ = true;
};

enum class Importance { Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::time_t fireTime = 0;
  std::optional<long long> repeatIntervalSeconds;
};

class LocalNotifications : public EngineSystem {
 public:
  // planPath empty: the plan is kept in memory only. `grant` is what the user answers.
  LocalNotifications(Engine& engine, std::string planPath, bool grant = true, double answerDelay = 0.5);
  void Tick(Phase phase) override;

  std::shared_ptr<PermissionRequest> RequestPermission();
  void RegisterNotificationChannel(const NotificationChannel& channel);
  void CancelAllNotifications();
  // The notification's id, or -1 when refused (unknown channel, a fire time after the year 9999).
  int SendNotification(const LocalNotification& n, const std::string& channelId);

  const nlohmann::json& plan() const { return plan_; }
  PermissionStatus permission() const { return permission_; }

 private:
  void Save();
  Engine& engine_;
  ReasonFilter saveFailures_;
  std::string path_;
  bool grant_ = true;
  double answerDelay_ = 0.5;
  std::vector<std::shared_ptr<PermissionRequest>> requests_;
  PermissionStatus permission_ = PermissionStatus::RequestPending;
  nlohmann::json plan_ = {{"channels", nlohmann::json::array()}, {"notifications", nlohmann::json::array()}};
  int nextId_ = 1;
};

// Reads the plan file of a data dir and prints it in local time, one notification a line, in
// fire-time order. Returns 0, or 1 with an error on `err` naming the file and the fault.
int PrintNotificationPlan(const std::string& dataDir, std::FILE* out, std::FILE* err);
// The same for the plan's text; `where` names it in errors.
int PrintNotificationPlanText(const std::string& text, const std::string& where, std::FILE* out,
                              std::FILE* err);

}  // namespace ls::services
