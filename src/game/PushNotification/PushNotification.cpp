/*
 * Asks for permission, registers a channel and then replaces the pending local notifications with
 * a fresh plan of fourteen weekly slots and one come-back reminder. SetupNotification is the
 * centre: the start-up routine, a pause and a quit all end there, and it cancels everything before
 * scheduling, so repeated runs do not pile up. The previous session's time is kept in Prefs and
 * decides whether a rebuild schedules anything. Texts come from the public lists, which must be
 * filled before the first plan is made.
 */
#include "game/PushNotification/PushNotification.hpp"

#include "engine/prefs/prefs.hpp"
#include "services/clock/wall_clock.hpp"
#include "services/notifications/local_notifications.hpp"

namespace ls::game {

namespace {
// Registration and both send methods must use this same id, because a notification is posted to
// the channel it names.
constexpr const char* kChannel = "channel_id";
constexpr const char* kLastLogin = "LastLoginTime";
services::LocalNotifications* Service(Engine& e) {
  auto* s = e.GetSystem<services::LocalNotifications>();
  if (s == nullptr) e.log().Error("PushNotification: no local-notification service installed");
  return s;
}
}  // namespace

void PushNotification::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  StartRoutine(StartUp());
}

// The engine begins the start-up a second time on the first frame; the second plan replaces the first.
void PushNotification::Start() { StartRoutine(StartUp()); }

Routine PushNotification::StartUp() {
  co_await RequestNotificationPermission();
  RegisterChannel();
  SetupNotification();
}

Routine PushNotification::RequestNotificationPermission() {
  auto* s = Service(engine());
  if (s == nullptr) co_return;
  // The request is shared and polled once a frame; holding the pointer keeps it alive across the
  // waits. Any status other than pending ends the loop, so a refusal also lets start-up go on.
  std::shared_ptr<services::PermissionRequest> req = s->RequestPermission();
  while (req->Status() == services::PermissionStatus::RequestPending) co_await NextFrame{};
}

void PushNotification::RegisterChannel() {
  if (auto* s = Service(engine()))
    s->RegisterNotificationChannel(
        {kChannel, "Default Channel", "Generic notifications", services::Importance::High});
}

void PushNotification::OnApplicationPause(bool paused) {
  if (paused) SetupNotification();
}

void PushNotification::OnApplicationQuit() { SetupNotification(); }

std::time_t PushNotification::Now() const {
  // An installed WallClock takes precedence over the system time, so the whole plan can be
  // computed for a chosen moment.
  const auto* c = engine().GetSystem<services::WallClock>();
  return c != nullptr ? c->Now() : std::time(nullptr);
}

std::string PushNotification::GetRandomMess(const std::vector<std::string>& mess) {
  if (mess.empty()) {
    engine().log().Warning("Mess is empty or null");
    return "";
  }
  // Relies on Range leaving out its upper bound: with three texts the draw is 0, 1 or 2.
  return mess[static_cast<size_t>(engine().random().Range(0, static_cast<int>(mess.size())))];
}

void PushNotification::SaveLastLoginTime(Engine& engine) {
  // Without Prefs nothing is stored, and GetLastLoginTime then reports no earlier session, so the
  // inactivity rule does not apply.
  Prefs* p = engine.GetSystem<Prefs>();
  if (p == nullptr) return;
  const auto* c = engine.GetSystem<services::WallClock>();
  p->SetString(kLastLogin, services::FormatLocalDateTime(c != nullptr ? c->Now() : std::time(nullptr)));
  p->Save();
}

std::optional<std::time_t> PushNotification::GetLastLoginTime(Engine& engine) {
  const Prefs* p = engine.GetSystem<Prefs>();
  if (p == nullptr || !p->HasKey(kLastLogin)) return std::nullopt;
  const std::string text = p->GetString(kLastLogin);
  // Text that does not parse gives an empty result, which the caller treats like a first run.
  auto t = services::ParseLocalDateTime(text);
  if (!t)
    engine.log().Warning("PushNotification: \"LastLoginTime\" holds '" + text +
                         "', not a date-time; ignored");
  return t;
}

void PushNotification::SendRepeatingNotification(const std::string& title, const std::string& text,
                                                 std::time_t date, long long repeatIntervalSeconds) {
  // A first firing that already lies in the past is dropped rather than sent; a date equal to now
  // still goes out.
  if (date < Now()) return;
  if (auto* s = Service(engine()))
    s->SendNotification({title, text, "icon_small", "icon_large", date, repeatIntervalSeconds}, kChannel);
}

void PushNotification::SendNotificationForInactiveUser(const std::string& title, const std::string& text,
                                                       std::time_t date) {
  if (auto* s = Service(engine()))
    s->SendNotification({title, text, "icon_small", "icon_large", date, std::nullopt}, kChannel);
}

void PushNotification::SetupNotification() {
  auto* s = Service(engine());
  if (s == nullptr) return;
  // A pause or quit during the permission prompt comes before the start-up routine has registered
  // the channel: register it now, or the whole plan would be dropped by the service.
  RegisterChannel();
  // Cancelling comes before the inactivity check, so a rebuild that returns early there leaves no
  // older plan behind.
  s->CancelAllNotifications();
  const std::time_t now = Now();
  const int hour = services::LocalTm(now).tm_hour;
  // Picks the next slot as hours after today's midnight: at 06:30 it is 8, at 14:00 it is 19, and
  // at 20:00 it is 32, meaning 08:00 tomorrow.
  const int firstHours = hour < 8 ? 8 : hour > 18 ? 32 : 19;
  std::time_t slot = services::LocalMidnightPlusHours(now, firstHours);
  // Both 8 and 32 are morning slots; only 19 is an evening one.
  bool morning = firstHours != 19;
  // The previous session's time, read before this one is stored over it.
  const std::optional<std::time_t> previous = GetLastLoginTime(engine());
  SaveLastLoginTime(engine());
  // The comparison is strict, so a gap of exactly 21 days (1,814,400 seconds) still schedules.
  // With no stored time the check is passed over.
  if (previous && now - *previous > 21LL * 24 * 3600) {
    engine().log().Info("No more notifications. User has been inactive for over 21 days.");
    return;
  }
  const std::string backTitle = GetRandomMess(notibackTitle), backText = GetRandomMess(notibackDescribe);
  if (!backTitle.empty())
    SendNotificationForInactiveUser(backTitle, backText, services::AddLocalDays(now, 3));

  // Two slots a day for seven days make 14, and since each repeats after a week, together they
  // cover every later day too.
  for (int i = 0; i < 14; ++i) {
    // The weekday is taken from the slot, not from today, so a plan built on Sunday evening uses
    // the Monday lists for its first slot.
    const int wday = services::LocalTm(slot).tm_wday;
    const bool weekend = wday == 0 || wday == 6, monday = wday == 1;
    const auto& mt = weekend ? morningWeekendTitle : monday ? morningMondayTitle : morningDayTitle;
    const auto& md = weekend ? morningWeekendDescribe : monday ? morningMondayDescribe : morningDayDescribe;
    const auto& et = weekend ? eveningWeekendTitle : monday ? eveningMondayTitle : eveningDayTitle;
    const auto& ed = weekend ? eveningWeekendDescribe : monday ? eveningMondayDescribe : eveningDayDescribe;
    // Both pairs are drawn whatever the slot, because the log line below prints both. The draws
    // come from the engine's shared generator, so drawing fewer would shift the random values that
    // follow.
    const std::string a = GetRandomMess(mt), b = GetRandomMess(md), c = GetRandomMess(et),
                      d = GetRandomMess(ed);
    const std::string& title = morning ? a : c;
    const std::string& text = morning ? b : d;
    // A slot whose list was empty has nothing to say: it is skipped (the warning was logged).
    if (!title.empty()) SendRepeatingNotification(title, text, slot, kWeekSeconds);
    const char* kind = weekend ? "[Weekend]" : monday ? "[Monday]" : "[Weekday]";
    engine().log().Info(std::string(kind) + " Morning: " + a + " - " + b + ", Evening: " + c + " - " + d +
                        ", Time: " + services::FormatLocalDateTime(slot));
    // Counts from the midnight of the slot's own day: Monday 08:00 leads to Monday 19:00, and that
    // to midnight plus 32, Tuesday 08:00.
    slot = services::LocalMidnightPlusHours(slot, morning ? 19 : 32);
    morning = !morning;
  }
}

}  // namespace ls::game
