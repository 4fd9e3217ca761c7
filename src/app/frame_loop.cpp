#include "app/frame_loop.hpp"

#include <algorithm>
#include <csignal>
#include <string>

#include "app/platform.hpp"
#include "app/signals.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/run_report.hpp"

namespace ls::app {

using SteadyClock = std::chrono::steady_clock;

FrameLoop::FrameLoop(Engine& engine, std::optional<int64_t> frameLimit, Platform* platform)
    : engine_(engine),
      frameLimit_(frameLimit),
      platform_(platform),
      report_(engine.GetSystem<RunReport>()),
      start_(SteadyClock::now()) {}

bool FrameLoop::Over() const {
  // A quit may come as a request (window close, the game, the player) or as engine.Quit() itself.
  if (engine_.quitRequested() || engine_.quitting()) return true;
  return frameLimit_ && static_cast<int64_t>(result_.frames) >= *frameLimit_;
}

bool FrameLoop::Step() {
  if (Over()) return false;
  // While the platform is hidden (a minimised window) no frame runs; it waits on its events.
  if (platform_ == nullptr || !platform_->WaitWhileHidden(engine_)) {
    const auto t0 = SteadyClock::now();
    engine_.Frame();
    const auto t1 = SteadyClock::now();
    ++result_.frames;
    // What the frame cost: a window's wait for the display's pace is not part of it.
    const double waited = platform_ != nullptr ? platform_->TakeWaitSeconds() : 0.0;
    if (report_ != nullptr)
      report_->AddFrameTime(std::max(0.0, std::chrono::duration<double>(t1 - t0).count() - waited));
  }
  if (const int sig = TakeQuitSignal(); sig != 0) {
    result_.signal = sig;
    engine_.log().Info(std::string("App: ") + QuitSignalName(sig) + " received, quitting");
    engine_.RequestQuit();
  }
  result_.wallSeconds = std::chrono::duration<double>(SteadyClock::now() - start_).count();
  return !Over();
}

LoopResult RunFrameLoop(Engine& engine, std::optional<int64_t> frameLimit, Platform* platform) {
  FrameLoop loop(engine, frameLimit, platform);
  while (loop.Step()) {
  }
  return loop.result();
}

}  // namespace ls::app
