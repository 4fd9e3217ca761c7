// AppConfig: everything the command line decided, as plain values. The app fills it once at start
// (ParseCommandLine); other modules read it (the built-in player its level count and choices, the
// mediation stand-in its ad settings, the screenshot writer its folder and period) and never write
// it. Values are already checked: a module may trust every field. See docs/app.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/screenshot_trigger.hpp"
#include "autoplay/choices.hpp"

namespace ls::app {

// How the built-in player answers a choice between a free and an advert-locked option.
using Choices = autoplay::Choices;
using autoplay::ChoicesName;

// A local wall-clock time given by --now "YYYY-MM-DD HH:MM" (month 1-12, day of month 1-31).
struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// Which frames a headless run draws (--draw). A window draws every frame it shows.
enum class DrawMode {
  OnDemand,  // only frames a screenshot captures (periodic, at events, or asked for in code)
  Always,    // every frame, for render checks
};

// A tap the run plays into the pointer (--tap SECONDS:X,Y): at that many seconds of unscaled game
// time, at that point of the logical screen in pixels from the top-left corner (as a screenshot
// shows it).
struct ScriptedTap {
  double at = 0;
  float x = 0, y = 0;
  bool operator==(const ScriptedTap&) const = default;
};

struct AppConfig {
  // Headless: no window, no audio device, a virtual clock of 1/60 s per frame.
  bool headless = false;
  // The logical screen in pixels (portrait by default).
  int screenWidth = 1080;
  int screenHeight = 1920;
  // Absolute path, created before the engine starts.
  std::string dataDir;
  // Rebuildable files (the synthesized sounds, the rasterised pictures): $XDG_CACHE_HOME/liftshine,
  // else $HOME/.cache/liftshine; empty when neither is set (then nothing is cached on disk).
  std::string cacheDir;
  // Where the game's content lives: --assets, else $LIFTSHINE_ASSETS, else ../share/liftshine beside
  // the program (an installed game), else the source tree of a development build.
  std::string assetsDir;
  // What named assetsDir, for its error: "--assets" or "$LIFTSHINE_ASSETS" ("" when it was found).
  std::string assetsFrom = "--assets";
  // The seed of engine.random(); when --seed is not given one is drawn and written to the log.
  uint64_t seed = 1;
  bool seedGiven = false;
  // Stop after this many frames (--frames). Unset: a headless run without autoplay stops after
  // kDemoFrames; with autoplay it runs until the player is done; a window runs until closed.
  std::optional<int64_t> frames;
  static constexpr int64_t kDemoFrames = 600;
  std::string traceFile;   // "" = no trace
  std::string reportFile;  // "" = no report
  // Levels the built-in player plays (0 = no autoplay).
  int autoplay = 0;
  Choices choices = Choices::Free;
  // --ads "key=value,key=value" (or "none"), already checked by the mediation stand-in's parser.
  std::string ads;
  // file://, http:// or https:// URL; "" = no remote config (the fetch fails as offline).
  std::string remoteConfigUrl;
  // The wall clock the game believes it is (notifications, login times); unset = the real clock.
  std::optional<LocalDateTime> now;
  DrawMode draw = DrawMode::OnDemand;
  std::string screenshotDir;     // "" = no screenshots
  double screenshotEvery = 1.0;  // seconds of game time between screenshots; 0 = none
  // --screenshot-on: PNGs taken when these trace events happen (empty = none).
  std::vector<ScreenshotTrigger> screenshotOn;
  std::string scene;              // first scene to load; "" = the game's own first scene
  std::vector<ScriptedTap> taps;  // --tap, in the order given
  bool notifications = false;     // print the notification plan in local time
  // Development: every frame writes growing values to the store and saves it (crash tests).
  bool devSaveLoop = false;
  // Not an option: the id of this process run, drawn by the app at start (services::NewSessionId)
  // and written on every analytics and attribution record.
  std::string session;
};

// The frame limit a run ends at, or nullopt for "until quit is requested".
std::optional<int64_t> EffectiveFrameLimit(const AppConfig& config);

}  // namespace ls::app
