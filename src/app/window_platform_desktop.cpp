// The window platform: an SDL window (engine/platform/sdl_window.hpp) on the wall clock. The
// window pumps its events into the engine first thing in the Events phase; the RenderSystem draws
// into it and presents. Without a display, or when the window cannot open, the run is headless.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "app/app_config.hpp"
#include "app/platform.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/sdl_window.hpp"
#include "engine/platform/window_geometry.hpp"
#include "engine/render/image_loader.hpp"

namespace ls::app {

namespace {

std::string GeometryPath(const AppConfig& config) { return config.dataDir + "/window.json"; }

// The displays' areas on the desktop, for checking a stored window place.
std::vector<DisplayArea> Displays() {
  std::vector<DisplayArea> areas;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}

// A phone's compositor never shows more frames than the display refreshes, so the game's frame
// rate target (1000) means "as fast as the display". The window presents with vsync, and where
// vsync does not hold a frame back (a virtual display, a driver without it) it sleeps out the
// rest of a refresh period, a hair shorter than the refresh so that a working vsync is never
// made to miss a blank. A targetFrameRate below the refresh slows it further; vSyncCount N > 1
// shows a frame every N refreshes. While the window is minimised or hidden nothing runs.
class WindowPlatform final : public Platform {
 public:
  // `notes`: what went wrong while opening, logged once the engine is there.
  WindowPlatform(std::unique_ptr<SdlWindow> window, std::string geometryPath, std::vector<std::string> notes)
      : window_(std::move(window)), geometryPath_(std::move(geometryPath)), notes_(std::move(notes)) {
    SDL_RenderSetVSync(window_->renderer(), 1);
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_->window());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
      refreshHz_ = mode.refresh_rate;
  }
  const char* name() const override { return window_->name(); }
  void Attach(Engine& engine) override {
    for (const std::string& note : notes_) engine.log().Warning("Window: " + note);
  }
  // The window's size and place for the next start (fullscreen or not, the ordinary window's).
  void Shutdown(Engine& engine) override {
    std::string why;
    if (!WriteWindowGeometry(geometryPath_, window_->windowedGeometry(), &why))
      engine.log().Warning("Window: cannot keep the window's size and place: " + why);
  }
  std::unique_ptr<Clock> MakeClock() override { return std::make_unique<RealClock>(); }
  void PumpEvents(Engine& engine) override { window_->PumpEvents(engine); }
  bool WaitWhileHidden(Engine& engine) override {
    if ((SDL_GetWindowFlags(window_->window()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0)
      return false;
    // Sleeps until something happens (a quarter of a second at most, so the loop still sees a
    // quit signal), then lets the window handle it: a restore shows the window again.
    SDL_WaitEventTimeout(nullptr, 250);
    window_->PumpEvents(engine);
    nextFrame_ = std::chrono::steady_clock::now();
    return true;
  }
  void Present(Engine& engine) override {
    const Time& time = engine.time();
    double seconds = (time.vSyncCount > 1 ? time.vSyncCount : 1) / (refreshHz_ * 1.03);
    if (time.targetFrameRate > 0) seconds = std::max(seconds, 1.0 / time.targetFrameRate);
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
    const auto now = std::chrono::steady_clock::now();
    if (now < nextFrame_) {
      std::this_thread::sleep_until(nextFrame_);
      waited_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
    }
    // After a slow frame the next one is a period from now, not a burst of catch-up frames.
    nextFrame_ = std::max(now, nextFrame_) + period;
  }
  double TakeWaitSeconds() override { return std::exchange(waited_, 0.0); }
  RenderBackend* renderBackend() override { return window_.get(); }

 private:
  std::unique_ptr<SdlWindow> window_;
  double waited_ = 0.0;  // Present's sleeps since TakeWaitSeconds
  std::string geometryPath_;
  std::vector<std::string> notes_;
  double refreshHz_ = 60.0;  // when the display does not say
  std::chrono::steady_clock::time_point nextFrame_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Platform> MakeWindowPlatform(const AppConfig& config, std::string* why) {
  SdlWindowOptions options;
  options.logicalWidth = config.screenWidth;
  options.logicalHeight = config.screenHeight;
  // The size and place the player left the window at, when a display still shows it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *why = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::vector<std::string> notes;
  std::string note;
  if (auto g = ReadWindowGeometry(GeometryPath(config), &note)) {
    if (GeometryOnDisplays(*g, Displays())) {
      options.x = g->x;
      options.y = g->y;
      options.windowWidth = g->width;
      options.windowHeight = g->height;
    } else {
      note = GeometryPath(config) + ": the stored place is off every display";
    }
  }
  if (!note.empty()) notes.push_back(note + "; the window opens at its default size and place");
  auto window = SdlWindow::Open(options, why);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window holds its own reference
  if (!window) return nullptr;
  // The icon at 64 px (its art is 256 px square).
  const std::string iconPath = config.assetsDir + "/sprites/app_icon.svg";
  std::string iconWhy;
  if (SDL_Surface* icon = RasteriseSvg(iconPath, 0.25f, &iconWhy)) {
    window->SetIcon(icon);
    SDL_FreeSurface(icon);
  } else {
    notes.push_back("no icon from " + iconPath + ": " + iconWhy);
  }
  return std::make_unique<WindowPlatform>(std::move(window), GeometryPath(config), std::move(notes));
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
