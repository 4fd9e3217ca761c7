// The frame loop: engine.Frame() until the frame limit is reached or a quit is requested
// (engine.RequestQuit() or engine.Quit(), a window close, SIGINT or SIGTERM). A quit request ends the loop
// after the frame in which it was made, so that frame is always whole. The loop does not call engine.Quit():
// the app does, then saves the store (see app.cpp). Each frame's wall time, less the platform's wait for the
// display's pace (Platform::TakeWaitSeconds), goes to the RunReport when the engine has one.
// FrameLoop is one frame at a time, for a host that calls back once per frame (the browser's animation
// frames); RunFrameLoop drives it in a plain loop (the desktop).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace ls {
class Engine;
class RunReport;
}  // namespace ls

namespace ls::app {

class Platform;

struct LoopResult {
  uint64_t frames = 0;
  double wallSeconds = 0.0;
  int signal = 0;  // the quit signal that ended the loop, 0 when none
};

class FrameLoop {
 public:
  // With a platform, no frame runs while it says so (Platform::WaitWhileHidden).
  FrameLoop(Engine& engine, std::optional<int64_t> frameLimit, Platform* platform = nullptr);
  // Runs one frame unless the loop is over; false once it is (then result() is final).
  bool Step();
  const LoopResult& result() const { return result_; }

 private:
  bool Over() const;
  Engine& engine_;
  std::optional<int64_t> frameLimit_;
  Platform* platform_;
  RunReport* report_;
  std::chrono::steady_clock::time_point start_;
  LoopResult result_;
};

LoopResult RunFrameLoop(Engine& engine, std::optional<int64_t> frameLimit, Platform* platform = nullptr);

}  // namespace ls::app
