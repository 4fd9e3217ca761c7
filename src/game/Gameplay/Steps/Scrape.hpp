// Scrape: the sticker-scraping step. Everything the player sees is the level's `currentPhase`
// animation: a lead-in (startAnim), the scraping itself (actionAnim) and a closing one (the base's
// finishAnim). The action animation is frozen (time scale 0) and advanced by hand only while the
// pointer is held, anywhere on the screen: by animTime / scrapeTime of each held frame, so the
// whole action takes scrapeTime seconds of holding, in any number of presses. The bar shows
// timePassed / animTime and stops just below 1 (the level ticks it off on completion). When the
// action completes the skeleton runs at normal speed again and plays finishAnim; `executing` stays
// set through it, so a held pointer plays the close faster, and its end calls onComplete.
// soundvfx is the scraping loop (with a vibration loop) while the pointer is held.
// Bad scene data does not hold the level: an unknown lead-in or close is named in the log and
// skipped; an unknown or empty action, or a scrapeTime of 0 or less, is named and the first held
// frame counts as the whole scrape. Every callback is owned by or guarded with the level.
//
// RegisterScrapeTypes names "Scrape" and "AirPump" (AirPump.hpp) with the step base's fields and
// every field the scene data sets, for level templates.
#pragma once

#include <string>

#include "game/Gameplay/Steps/BaseStep.hpp"

namespace ls {
class TypeRegistry;
}

namespace ls::game {

class Scrape : public BaseStep {
 public:
  const char* StepName() const override { return "Scrape"; }
  std::string startAnim;
  std::string actionAnim;
  float scrapeTime = 0.0f;  // scene data: seconds of holding for the whole action
  bool dragging = false;
  float animTime = 0.0f;
  Handle<GameObject> handTUT;  // optional
  float timePassed = 0.0f;

  // The base's SetStepData, then PrepScrape: the step prepares itself.
  void SetStepData(BaseLevel& lvl, BaseStep::Action levelCallback) override;
  void PrepScrape();
  void PrepDone();
  void StartScraping();
  void StopScraping();
  void Scraping();
  void Action();
  void Finishing();

 private:
  // The action cannot be advanced (unknown, no length, bad scrapeTime, no currentPhase).
  bool missingAction_ = false;
  bool actionDone_ = false;
};

void RegisterScrapeTypes(TypeRegistry& t);

}  // namespace ls::game
