// The window backend plugs in here: MakeWindowPlatform returns an SDL window platform once the
// render module provides one. Until then every run is headless.
#include <cstdlib>

#include "app/app_config.hpp"
#include "app/platform.hpp"

namespace ls::app {

std::unique_ptr<Platform> MakeWindowPlatform(const AppConfig& /*config*/, std::string* why) {
  *why = "this build has no window backend yet";
  return nullptr;
}

std::unique_ptr<Platform> ChoosePlatform(AppConfig& config, std::string* notice) {
  if (!config.headless) {
    std::string why;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
      why = "no display found (DISPLAY and WAYLAND_DISPLAY are unset)";
    } else if (auto window = MakeWindowPlatform(config, &why)) {
      return window;
    }
    *notice = why + "; running headless instead";
    config.headless = true;
  }
  return std::make_unique<HeadlessPlatform>();
}

}  // namespace ls::app
