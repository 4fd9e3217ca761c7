// The browser platform: SDL's canvas window (engine/platform/sdl_window.hpp) on the wall clock. The
// frames come from the browser's animation frames (main_web.cpp), so the browser paces them like a
// phone's display and stops them while the tab is hidden. Hiding the tab is the app's pause and
// showing it again the resume, delivered at once (not with the next frame, which a hidden tab
// never gets), so the game's pause handlers save the record and plan the notifications as on a
// phone. The first presented frame tells the page to take its loading indicator down.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/app_config.hpp"
#include "app/platform.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/sdl_window.hpp"

namespace ls::app {

namespace {

// clang-format off
EM_JS(void, ls_web_first_frame, (), {
  if (typeof Module['lsFirstFrame'] === 'function') Module['lsFirstFrame']();
});
// clang-format on

class WebPlatform final : public Platform {
 public:
  explicit WebPlatform(std::unique_ptr<SdlWindow> window) : window_(std::move(window)) {}
  ~WebPlatform() override {
    if (engine_ != nullptr) Shutdown(*engine_);
  }
  const char* name() const override { return "browser"; }
  std::unique_ptr<Clock> MakeClock() override { return std::make_unique<RealClock>(); }
  void Attach(Engine& engine) override {
    engine_ = &engine;
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebPlatform::OnVisibility);
  }
  void PumpEvents(Engine& engine) override { window_->PumpEvents(engine); }
  void Present(Engine&) override {
    if (presented_) return;
    presented_ = true;
    ls_web_first_frame();
  }
  void Shutdown(Engine&) override {
    if (engine_ == nullptr) return;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    engine_ = nullptr;
  }
  RenderBackend* renderBackend() override { return window_.get(); }

 private:
  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto* self = static_cast<WebPlatform*>(user);
    const bool hidden = e->hidden != 0;
    if (self->engine_ == nullptr || hidden == self->paused_) return EM_FALSE;
    self->paused_ = hidden;
    self->engine_->log().Info(hidden ? "App: the page was hidden; pausing" : "App: the page is shown again");
    self->engine_->SendPause(hidden);
    return EM_FALSE;
  }

  std::unique_ptr<SdlWindow> window_;
  Engine* engine_ = nullptr;
  bool paused_ = false;
  bool presented_ = false;
};

}  // namespace

std::unique_ptr<Platform> MakeWindowPlatform(const AppConfig& config, std::string* why) {
  SdlWindowOptions options;
  options.logicalWidth = config.screenWidth;
  options.logicalHeight = config.screenHeight;
  // The window is the canvas at the size the page's style gives it (the whole viewport); SDL
  // sizes its pixels by the device pixel ratio and follows the page's resizes.
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  if (cssW >= 1.0 && cssH >= 1.0) {
    options.windowWidth = static_cast<int>(cssW);
    options.windowHeight = static_cast<int>(cssH);
  }
  auto window = SdlWindow::Open(options, why);
  if (!window) return nullptr;
  return std::make_unique<WebPlatform>(std::move(window));
}

std::unique_ptr<Platform> ChoosePlatform(AppConfig& config, std::string* notice) {
  if (!config.headless) {
    std::string why;
    if (auto web = MakeWindowPlatform(config, &why)) return web;
    *notice = "the canvas did not open (" + why + "); running headless instead";
    config.headless = true;
  }
  return std::make_unique<HeadlessPlatform>();
}

}  // namespace ls::app
