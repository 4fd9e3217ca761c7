// PushNotification: keeps a one-week plan of local notifications, 08:00 and 19:00 local time each
// day, each repeating weekly, with texts drawn from lists by time of day and kind of day (Monday,
// Tuesday-Friday, weekend). The plan is rebuilt from scratch at start-up (after the permission
// request is answered, whatever the answer), whenever the app goes to the background and when it
// quits. Slots are wall-clock times: 08:00 stays 08:00 across a daylight-saving change.
// "LastLoginTime" holds the local time of the last rebuild as "YYYY-MM-DD HH:MM:SS".
// Come-back rule (docs/services.md): one reminder 3 days after this session, from the come-back
// lists; when the previous session lies more than 21 days back, nothing is scheduled in that
// rebuild, but it stores this session's time, so the next rebuild schedules as usual — at start-up
// that is the second start-up run, in the same frame.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"

namespace ls::game {

class PushNotification : public ComponentT<PushNotification> {
 public:
  std::vector<std::string> morningMondayTitle, morningMondayDescribe;
  std::vector<std::string> eveningMondayTitle, eveningMondayDescribe;
  std::vector<std::string> morningDayTitle, morningDayDescribe;
  std::vector<std::string> eveningDayTitle, eveningDayDescribe;
  std::vector<std::string> morningWeekendTitle, morningWeekendDescribe;
  std::vector<std::string> eveningWeekendTitle, eveningWeekendDescribe;
  std::vector<std::string> notibackTitle, notibackDescribe;
  // `rd` of the original is the engine's one seeded generator: every draw goes through it.

  static constexpr long long kWeekSeconds = 7LL * 24 * 3600;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  bool WantsUpdate() const override { return false; }

  void SetupNotification();
  void RegisterChannel();
  Routine RequestNotificationPermission();
  void SendRepeatingNotification(const std::string& title, const std::string& text, std::time_t date,
                                 long long repeatIntervalSeconds);
  void SendNotificationForInactiveUser(const std::string& title, const std::string& text, std::time_t date);
  std::string GetRandomMess(const std::vector<std::string>& mess);
  static void SaveLastLoginTime(Engine& engine);
  // Empty when absent or unreadable (the smallest date of the original).
  static std::optional<std::time_t> GetLastLoginTime(Engine& engine);

 private:
  Routine StartUp();
  std::time_t Now() const;
};

}  // namespace ls::game
