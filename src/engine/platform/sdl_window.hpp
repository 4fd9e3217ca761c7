// SdlWindow: the desktop window — an SDL2 window, its renderer and the event pump — as a
// RenderBackend the RenderSystem draws into. Portrait, resizable, 450x800 by default; the
// logical screen (1080x1920 unless told) is scaled to fit and letterboxed
// (SDL_RenderSetLogicalSize), so every draw, clip and pointer position is in logical pixels.
// The GPU renderer is used when SDL has one, the software renderer otherwise.
// Use from the frame loop:
//   auto window = SdlWindow::Open(options, &why);            // null + why when it cannot open
//   engine.AddSystem(std::make_unique<RenderSystem>(engine, *window), {Phase::Render, Phase::Present});
//   each frame: window->PumpEvents(engine) first in the Events phase (before the Pointer ticks);
//   the RenderSystem's Present phase calls window->Present().
// The window must outlive the RenderSystem (destroy the engine first).
// PumpEvents turns SDL events into engine calls: quit -> engine.RequestQuit(); focus gained/lost ->
// engine.SendFocus; minimised/restored (and the app going to/coming from the background) ->
// engine.SendPause; the mouse's left button and the first finger -> Pointer::FeedPress /
// FeedMove / FeedRelease in logical pixels with the origin at the bottom-left. Touch's emulated
// mouse events are ignored so a finger is never counted twice. F11 and Alt+Enter switch between
// the window and fullscreen (the desktop's resolution; the logical screen stays letterboxed).
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/window_geometry.hpp"
#include "engine/render/render_backend.hpp"

namespace ls {

class Engine;

struct SdlWindowOptions {
  std::string title = "Lift & Shine";
  int logicalWidth = 1080;
  int logicalHeight = 1920;
  int windowWidth = 450;
  int windowHeight = 800;
  // Where the window's top-left corner goes; unset = centred on the first display.
  std::optional<int> x, y;
  bool vsync = true;
  bool allowGpu = true;  // false forces SDL's software renderer in the window
  bool hidden = false;   // tests open the window without showing it
};

class SdlWindow final : public RenderBackend {
 public:
  static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options, std::string* why);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  const char* name() const override { return name_.c_str(); }
  SDL_Renderer* renderer() const override { return renderer_; }
  SdlDrawTarget& target() override { return target_; }
  void Present() override { SDL_RenderPresent(renderer_); }

  void PumpEvents(Engine& engine);
  // Sees every event before the window handles it (debug keys, extra input devices).
  std::function<void(const SDL_Event&)> onEvent;
  // One SDL event, as PumpEvents handles it (tests push synthetic events through here).
  void HandleEvent(Engine& engine, const SDL_Event& e);
  // A point in logical pixels (top-left origin) as the pointer reports it (bottom-left origin).
  Vec2 ToPointer(float logicalX, float logicalY) const;

  SDL_Window* window() const { return window_; }
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  // The size and place of the window when it last was an ordinary window (not fullscreen, not
  // maximised or minimised): what the next start should open with.
  const WindowGeometry& windowedGeometry() const { return windowed_; }
  // The window's icon (straight-alpha RGBA); the window keeps no reference to the surface.
  void SetIcon(SDL_Surface* rgba);
  bool accelerated() const { return accelerated_; }
  bool paused() const { return paused_; }

 private:
  SdlWindow(SDL_Window* w, SDL_Renderer* r, int lw, int lh);
  void SetPaused(Engine& engine, bool paused);
  void NoteWindowedGeometry();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlDrawTarget target_;
  std::string name_;
  bool accelerated_ = false;
  bool paused_ = false;
  bool fullscreen_ = false;
  WindowGeometry windowed_;
  bool mouseDown_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
};

}  // namespace ls
