#include "app/frame_loop.hpp"

#include <csignal>
#include <string>

#include "app/signals.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/run_report.hpp"

namespace ls::app {

using SteadyClock = std::chrono::steady_clock;

FrameLoop::FrameLoop(Engine& engine, std::optional<int64_t> frameLimit)
    : engine_(engine),
      frameLimit_(frameLimit),
      report_(engine.GetSystem<RunReport>()),
      start_(SteadyClock::now()) {}

bool FrameLoop::Over() const {
  // A quit may come as a request (window close, the game, the player) or as engine.Quit() itself.
  if (engine_.quitRequested() || engine_.quitting()) return true;
  return frameLimit_ && static_cast<int64_t>(result_.frames) >= *frameLimit_;
}

bool FrameLoop::Step() {
  if (Over()) return false;
  const auto t0 = SteadyClock::now();
  engine_.Frame();
  const auto t1 = SteadyClock::now();
  ++result_.frames;
  if (report_ != nullptr) report_->AddFrameTime(std::chrono::duration<double>(t1 - t0).count());
  if (const int sig = TakeQuitSignal(); sig != 0) {
    result_.signal = sig;
    engine_.log().Info(std::string("App: ") + (sig == SIGINT ? "SIGINT" : "SIGTERM") + " received, quitting");
    engine_.RequestQuit();
  }
  result_.wallSeconds = std::chrono::duration<double>(t1 - start_).count();
  return !Over();
}

LoopResult RunFrameLoop(Engine& engine, std::optional<int64_t> frameLimit) {
  FrameLoop loop(engine, frameLimit);
  while (loop.Step()) {
  }
  return loop.result();
}

}  // namespace ls::app
