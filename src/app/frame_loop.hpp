// RunFrameLoop: runs engine.Frame() until the frame limit is reached or a quit is requested
// (engine.RequestQuit() or engine.Quit(), a window close, SIGINT or SIGTERM). A quit request ends the loop
// after the frame in which it was made, so that frame is always whole. The loop does not call engine.Quit():
// the app does, then saves the store (see app.cpp). Each frame's wall time goes to the RunReport when the
// engine has one.
#pragma once

#include <cstdint>
#include <optional>

namespace ls {
class Engine;
}

namespace ls::app {

class Platform;

struct LoopResult {
  uint64_t frames = 0;
  double wallSeconds = 0.0;
  int signal = 0;  // the quit signal that ended the loop, 0 when none
};

// With a platform, no frame runs while it says so (Platform::WaitWhileHidden).
LoopResult RunFrameLoop(Engine& engine, std::optional<int64_t> frameLimit, Platform* platform = nullptr);

}  // namespace ls::app
