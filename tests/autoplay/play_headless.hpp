// The whole game played by the built-in player in-process, as the app runs it headless: the
// app's systems, the service stand-ins and the real scenes; nothing is drawn. The run ends when
// the player quits or after a frame limit.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app_config.hpp"
#include "engine/platform/run_report.hpp"

namespace ls {
class Engine;
}

namespace ls::autoplay::testing {

struct PlayResult {
  int exitCode = -1;
  bool quit = false;
  std::vector<RunReport::Level> levels;
  int taps = 0;
  uint64_t frames = 0;
  int adPicks = 0, freePicks = 0, rewards = 0, claims = 0;
  double mainShownAt = -1.0, firstLevelAt = -1.0;
  int rating = -1, popups = 0;
  // What the levels asked and did: water choices and other choices picked, the step kinds set up
  // in order ("Wash Filler "), the steps' own events by action ("break", ...), done taps.
  int waterChoices = 0, toolPicks = 0, doneTaps = 0;
  std::string stepsSet;
  std::map<std::string, int> stepEvents;
  nlohmann::json record;  // the saved player record after the quit (null when none was saved)
};

struct PlayOptions {
  app::Choices choices = app::Choices::Free;
  uint64_t seed = 1;
  int levels = 1;
  std::string ads;
  // The level list is made this long by repeating the first template (0: as shipped).
  size_t templates = 0;
  uint64_t maxFrames = 0;  // 0: five times a level's usual length per level
  // The player record the run starts from (currentLevel = actualLevel = startLevel), as if an
  // earlier run had saved it.
  int startLevel = 1;
  // The logical screen.
  int width = 1080, height = 1920;
  // When set: the run draws the frames these `--screenshot-on` triggers ask for into the folder.
  std::string screenshotDir, screenshotOn;
  // Sees every trace line, with the engine, while the game runs.
  std::function<void(const nlohmann::json&, Engine&)> onTrace;
};

PlayResult PlayHeadless(const PlayOptions& options);

// The close every one-level run from a saved record shares: the player quit with exit code 0
// after playing exactly one level, `authoredLevel`, and winning it. Call it inside
// ASSERT_NO_FATAL_FAILURE.
void ExpectWonOnly(const PlayResult& run, int authoredLevel);

}  // namespace ls::autoplay::testing
