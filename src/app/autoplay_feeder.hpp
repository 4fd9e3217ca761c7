// The built-in player as the app installs it: with --autoplay N the AutoPlayer joins the Events
// phase as a pointer feeder (before the Pointer), with the level count and --choices of the
// command line. Without --autoplay the feeder adds nothing.
#pragma once

#include <functional>

namespace ls {
class Engine;
}

namespace ls::app {

struct AppConfig;

// For AddEngineSystems' `feeders`; `config` must outlive the call.
std::function<void(Engine&)> AutoplayFeeder(const AppConfig& config);

}  // namespace ls::app
