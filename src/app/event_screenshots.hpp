// EventScreenshots: `--screenshot-on`, PNGs taken when chosen trace events happen. Each trigger
// names a trace event kind (docs/trace.md), optionally fields it must carry with given values, and
// optionally a delay in seconds of unscaled game time (a panel that slides in is worth capturing
// once it has arrived). Every time an event matches, the frame of that moment (or of the moment
// the delay ends) goes to DIR/NAME.png, then DIR/NAME_2.png, DIR/NAME_3.png... for later matches.
// The triggers' text form is in screenshot_trigger.hpp.
// A value matches a string field exactly, and a number or bool field by its JSON text ("3",
// "true"; numbers also by value, so "1" matches 1.0).
// The system listens to the engine's trace (no --trace file is needed) and asks the RenderSystem
// for the shots; shots still waiting when the run ends, and triggers that never matched, are
// reported by Finish() as warnings, so a misspelt event shows up in the log.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/screenshot_trigger.hpp"
#include "engine/core/engine_system.hpp"

namespace ls {
class Engine;
}

namespace ls::app {

// Whether a trace line matches the trigger's kind and fields.
bool TriggerMatches(const ScreenshotTrigger& trigger, const nlohmann::json& event);

class EventScreenshots : public EngineSystem {
 public:
  // Tick it at Phase::Animation (before the frame is drawn).
  EventScreenshots(Engine& engine, std::string dir, std::vector<ScreenshotTrigger> triggers);
  ~EventScreenshots() override;
  EventScreenshots(const EventScreenshots&) = delete;
  EventScreenshots& operator=(const EventScreenshots&) = delete;

  void Tick(Phase phase) override;
  // Logs a warning for every trigger that never matched and every shot still waiting.
  void Finish();
  // Paths asked for so far, in order.
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  void OnEvent(const nlohmann::json& event);
  void Request(const std::string& path);

  struct Pending {
    double due = 0.0;
    std::string path;
  };
  Engine& engine_;
  std::string dir_;
  std::vector<ScreenshotTrigger> triggers_;
  std::vector<int> matches_;  // per trigger
  std::vector<Pending> pending_;
  std::vector<std::string> requested_;
  int listener_ = 0;
  bool inEvent_ = false;
};

}  // namespace ls::app
