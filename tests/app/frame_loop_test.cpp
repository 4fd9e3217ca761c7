#include "app/frame_loop.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <utility>

#include "app/platform.hpp"
#include "app/signals.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/run_report.hpp"

namespace ls::app {
namespace {

// Runs `fn` in the Update of the frame with this number.
struct AtFrame : ComponentT<AtFrame> {
  uint64_t frame = 0;
  void (*fn)(Engine&) = nullptr;
  int updates = 0;
  void Update() override {
    ++updates;
    if (engine().time().frameCount() == frame && fn != nullptr) fn(engine());
  }
};

struct LoopFixture : ::testing::Test {
  LoopFixture() {
    engine.log().set_stderrEnabled(false);
    report = &engine.AddSystem(std::make_unique<RunReport>(), {});
  }
  AtFrame& At(uint64_t frame, void (*fn)(Engine&)) {
    AtFrame& a = engine.CreateObject("probe").AddComponent<AtFrame>();
    a.frame = frame;
    a.fn = fn;
    return a;
  }
  Engine engine;
  RunReport* report = nullptr;
};

TEST_F(LoopFixture, RunsTheFrameLimitAndMeasuresEveryFrame) {
  const LoopResult r = RunFrameLoop(engine, 25);
  EXPECT_EQ(r.frames, 25u);
  EXPECT_EQ(engine.time().frameCount(), 24u) << "frames are numbered from 0";
  EXPECT_EQ(r.signal, 0);
  EXPECT_GT(report->FrameTimes().max, 0.0);
  // The game thread's CPU time is measured too (Linux has a per-thread clock), never above the
  // wall time of the same frame by more than the clocks' granularity.
  EXPECT_GE(report->worstFrameCpu(), 0.0);
  for (const RunReport::SlowFrame& f : report->slowestFrames()) EXPECT_LE(f.cpuSeconds, f.seconds + 1e-3);
  EXPECT_EQ(report->slowestFrames().size(), RunReport::kSlowestKept);
  EXPECT_EQ(RunFrameLoop(engine, 0).frames, 0u);
}

TEST_F(LoopFixture, AQuitRequestEndsTheLoopAfterItsFrame) {
  // Each way a quit comes: a request (the game, the player, a window close), the engine's own
  // Quit, and SIGTERM delivered in the middle of a frame.
  void (*quits[])(Engine&) = {[](Engine& e) { e.RequestQuit(); }, [](Engine& e) { e.Quit(); },
                              [](Engine&) { std::raise(SIGTERM); }};
  InstallQuitSignals();
  for (auto quit : quits) {
    Engine e;
    e.log().set_stderrEnabled(false);
    AtFrame& a = e.CreateObject("probe").AddComponent<AtFrame>();
    a.frame = 5;
    a.fn = quit;
    const LoopResult r = RunFrameLoop(e, std::nullopt);
    EXPECT_EQ(r.frames, 6u) << "frame 5 runs to its end, and no frame after it";
    EXPECT_EQ(a.updates, 6);
    if (quit == quits[2]) {
      EXPECT_EQ(r.signal, SIGTERM);
      EXPECT_TRUE(e.quitRequested());
      EXPECT_EQ(TakeQuitSignal(), 0) << "the loop took the signal";
    }
  }
}

}  // namespace
}  // namespace ls::app

namespace ls::app {
namespace {

// A window that is hidden for its first `hiddenFor` asks, and asks for a quit while hidden when told.
struct HiddenWindow final : Platform {
  int hiddenFor = 0;
  int asked = 0;
  bool quitWhileHidden = false;
  const char* name() const override { return "hidden window"; }
  std::unique_ptr<Clock> MakeClock() override { return std::make_unique<VirtualClock>(); }
  bool WaitWhileHidden(Engine& engine) override {
    if (asked++ >= hiddenFor) return false;
    if (quitWhileHidden && asked == hiddenFor) engine.RequestQuit();
    return true;
  }
};

TEST_F(LoopFixture, NoFrameRunsWhileThePlatformIsHidden) {
  AtFrame& probe = At(999, nullptr);
  HiddenWindow window;
  window.hiddenFor = 5;
  const LoopResult r = RunFrameLoop(engine, 3, &window);
  EXPECT_EQ(r.frames, 3u);
  EXPECT_EQ(probe.updates, 3);
  EXPECT_EQ(window.asked, 8) << "asked again after each wait, then once a frame";
  // A quit that comes while hidden (the window closed from the task bar) ends the loop at once.
  HiddenWindow closing;
  closing.hiddenFor = 4;
  closing.quitWhileHidden = true;
  EXPECT_EQ(RunFrameLoop(engine, 10, &closing).frames, 0u);
}

// A window that waits 200 ms for the display's pace in every Present and says so.
struct PacedWindow final : Platform {
  double waited = 0.0;
  const char* name() const override { return "paced window"; }
  std::unique_ptr<Clock> MakeClock() override { return std::make_unique<VirtualClock>(); }
  void Present(Engine&) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    waited += 0.2;
  }
  double TakeWaitSeconds() override { return std::exchange(waited, 0.0); }
};

TEST_F(LoopFixture, TheDisplaysPaceIsNotPartOfTheFrameTime) {
  PacedWindow window;
  engine.AddSystem(std::make_unique<PlatformSystem>(window, engine), {Phase::Events, Phase::Present});
  const LoopResult r = RunFrameLoop(engine, 3, &window);
  EXPECT_EQ(r.frames, 3u);
  EXPECT_GE(r.wallSeconds, 0.6);
  EXPECT_LT(report->FrameTimes().max, 0.2) << "the 200 ms waits are taken out";
}

}  // namespace
}  // namespace ls::app
