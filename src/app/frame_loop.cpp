#include "app/frame_loop.hpp"

#include <time.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "app/platform.hpp"
#include "app/signals.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/run_report.hpp"

namespace ls::app {

using SteadyClock = std::chrono::steady_clock;

namespace {

// CPU seconds this thread has used, or a negative figure where the platform cannot tell.
double ThreadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(__EMSCRIPTEN__)
  timespec ts{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0)
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
#endif
  return -1.0;
}

}  // namespace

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
    const double c0 = ThreadCpuSeconds();
    const auto t0 = SteadyClock::now();
    engine_.Frame();
    const auto t1 = SteadyClock::now();
    const double c1 = ThreadCpuSeconds();
    ++result_.frames;
    // What the frame cost: a window's wait for the display's pace is not part of it.
    const double waited = platform_ != nullptr ? platform_->TakeWaitSeconds() : 0.0;
    if (report_ != nullptr)
      report_->AddFrameTime(std::max(0.0, std::chrono::duration<double>(t1 - t0).count() - waited),
                            c0 >= 0.0 ? c1 - c0 : -1.0);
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
