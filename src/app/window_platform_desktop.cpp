// The window platform: an SDL window (engine/platform/sdl_window.hpp) on the wall clock. The
// window pumps its events into the engine first thing in the Events phase; the RenderSystem draws
// into it and presents. Without a display, or when the window cannot open, the run is headless.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/app_config.hpp"
#include "app/platform.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/sdl_window.hpp"

namespace ls::app {

namespace {

class WindowPlatform final : public Platform {
 public:
  explicit WindowPlatform(std::unique_ptr<SdlWindow> window) : window_(std::move(window)) {}
  const char* name() const override { return window_->name(); }
  std::unique_ptr<Clock> MakeClock() override { return std::make_unique<RealClock>(); }
  void PumpEvents(Engine& engine) override { window_->PumpEvents(engine); }
  // Honours the game's display settings: vSyncCount turns the renderer's vsync on or off, and
  // targetFrameRate caps the rate when vsync is off (the window then sleeps out the rest of the
  // frame instead of spinning).
  void Present(Engine& engine) override {
    const Time& time = engine.time();
    const bool vsync = time.vSyncCount > 0;
    if (vsync != vsync_) {
      SDL_RenderSetVSync(window_->renderer(), vsync ? 1 : 0);
      vsync_ = vsync;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!vsync && time.targetFrameRate > 0) {
      const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / time.targetFrameRate));
      if (now < nextFrame_) std::this_thread::sleep_until(nextFrame_);
      nextFrame_ = std::max(now, nextFrame_) + period;
    } else {
      nextFrame_ = now;
    }
  }
  RenderBackend* renderBackend() override { return window_.get(); }

 private:
  std::unique_ptr<SdlWindow> window_;
  bool vsync_ = true;  // the window opens with vsync
  std::chrono::steady_clock::time_point nextFrame_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Platform> MakeWindowPlatform(const AppConfig& config, std::string* why) {
  SdlWindowOptions options;
  options.logicalWidth = config.screenWidth;
  options.logicalHeight = config.screenHeight;
  auto window = SdlWindow::Open(options, why);
  if (!window) return nullptr;
  return std::make_unique<WindowPlatform>(std::move(window));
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
    } else {
      why = "the window did not open (" + why + ")";
    }
    *notice = why + "; running headless instead";
    config.headless = true;
  }
  return std::make_unique<HeadlessPlatform>();
}

}  // namespace ls::app
