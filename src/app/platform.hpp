// Platform: where frames come from and go to. The headless platform has a virtual clock and no
// window; a window platform (SDL, from the render module) pumps window and pointer events into the
// engine and presents the rendered frame. The frame loop drives any of them the same way:
//   MakeClock (once, before the engine exists) → Attach (engine and systems ready) →
//   per frame: PumpEvents (first thing of the Events phase) … Present (Present phase) →
//   Shutdown (after the engine's Quit, before it is destroyed).
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine_system.hpp"
#include "engine/core/time.hpp"

namespace ls {
class Engine;
class RenderBackend;
}  // namespace ls

namespace ls::app {

struct AppConfig;

class Platform {
 public:
  virtual ~Platform() = default;
  virtual const char* name() const = 0;
  virtual std::unique_ptr<Clock> MakeClock() = 0;
  virtual void Attach(Engine& /*engine*/) {}
  // Platform events: pointer, focus, pause, quit (engine.RequestQuit), resize.
  virtual void PumpEvents(Engine& /*engine*/) {}
  // Shows the frame; a window also waits for vsync or the target frame rate here.
  virtual void Present(Engine& /*engine*/) {}
  // The seconds Present spent waiting for the display's pace since the last call: the frame
  // loop takes them out of the frame times it reports, which then say what a frame costs.
  virtual double TakeWaitSeconds() { return 0.0; }
  // Before each frame: true when no frame should run now (a minimised or hidden window, after
  // waiting a while for an event); the loop then asks again.
  virtual bool WaitWhileHidden(Engine& /*engine*/) { return false; }
  virtual void Shutdown(Engine& /*engine*/) {}
  // What the renderer draws into: the window, or null for the offscreen software renderer.
  virtual RenderBackend* renderBackend() { return nullptr; }
};

// No window, no audio device: a virtual clock of exactly 1/60 s per frame, as fast as the CPU goes.
class HeadlessPlatform final : public Platform {
 public:
  const char* name() const override { return "headless"; }
  std::unique_ptr<Clock> MakeClock() override { return std::make_unique<VirtualClock>(1.0 / 60.0); }
};

// Runs the platform inside the frame: registered first, so its events reach the pointer and the
// game in the same frame.
class PlatformSystem final : public EngineSystem {
 public:
  PlatformSystem(Platform& platform, Engine& engine) : platform_(platform), engine_(engine) {}
  void Tick(Phase phase) override {
    if (phase == Phase::Events) platform_.PumpEvents(engine_);
    if (phase == Phase::Present) platform_.Present(engine_);
  }

 private:
  Platform& platform_;
  Engine& engine_;
};

// The window platform of this build, or null with the reason in *why (no window backend yet, or it
// failed to open). Defined in window_platform.cpp, the one place a window backend plugs in.
std::unique_ptr<Platform> MakeWindowPlatform(const AppConfig& config, std::string* why);

// The platform for this run. Without --headless it tries the window; when there is no display or
// no window can be opened it falls back to headless, sets config.headless and says why in *notice.
std::unique_ptr<Platform> ChoosePlatform(AppConfig& config, std::string* notice);

}  // namespace ls::app
