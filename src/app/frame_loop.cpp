#include "app/frame_loop.hpp"

#include <chrono>
#include <csignal>
#include <string>

#include "app/platform.hpp"
#include "app/signals.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/run_report.hpp"

namespace ls::app {

LoopResult RunFrameLoop(Engine& engine, std::optional<int64_t> frameLimit, Platform* platform) {
  using Clock = std::chrono::steady_clock;
  LoopResult result;
  RunReport* report = engine.GetSystem<RunReport>();
  const auto start = Clock::now();
  // A quit may come as a request (window close, the game, the player) or as engine.Quit() itself.
  while (!engine.quitRequested() && !engine.quitting()) {
    if (frameLimit && static_cast<int64_t>(result.frames) >= *frameLimit) break;
    if (platform == nullptr || !platform->WaitWhileHidden(engine)) {
      const auto t0 = Clock::now();
      engine.Frame();
      const auto t1 = Clock::now();
      ++result.frames;
      if (report != nullptr) report->AddFrameTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (const int sig = TakeQuitSignal(); sig != 0) {
      result.signal = sig;
      engine.log().Info(std::string("App: ") + QuitSignalName(sig) + " received, quitting");
      engine.RequestQuit();
    }
  }
  result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

}  // namespace ls::app
