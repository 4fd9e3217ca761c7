// The service controllers as the splash scene holds them, built from authored content:
//   assets/data/services.json       the default remote values and the advert settings
//   assets/data/notifications.json  the fourteen notification text lists
// AddServiceControllers creates the objects "FirebaseController", "AdsController" (the name the
// native-ad plugin sends its messages to) and "PushNotification". The audio controller needs the
// scene's sources and clips and is added by the scene itself.
// BuildAndPrintNotificationPlan is `liftshine --notifications`: it plans the week as the game
// would at start-up now (the engine's wall clock, so --now counts), then prints the stored plan in
// local time. Both fail with an error naming the file and the field that was wrong.
#pragma once

#include <cstdio>
#include <string>

namespace ls {
class Engine;
}

namespace ls::game {

class PushNotification;

// False (error logged) when an asset is missing or malformed; nothing is created then.
bool AddServiceControllers(Engine& engine, const std::string& assetsDir);
// Fills the fourteen lists from the notification texts file; false with `error` set.
bool LoadNotificationTexts(const std::string& path, PushNotification& push, std::string* error);
// The engine must hold the services and the preferences store. Returns the exit code.
int BuildAndPrintNotificationPlan(Engine& engine, const std::string& assetsDir, const std::string& dataDir,
                                  std::FILE* out, std::FILE* err);

}  // namespace ls::game
