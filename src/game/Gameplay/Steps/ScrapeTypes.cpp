// The scene-data names of the Scrape and AirPump steps.
#include "engine/core/type_registry.hpp"
#include "game/Gameplay/Steps/AirPump.hpp"
#include "game/Gameplay/Steps/Scrape.hpp"
#include "game/Gameplay/Steps/step_fields.hpp"

namespace ls::game {

// Gives each step type its own builder: first the shared base fields, then the type's own keys.
void RegisterScrapeTypes(TypeRegistry& t) {
  auto scrape = t.Register<Scrape>("Scrape");
  RegisterStepBase(scrape);
  // A loaded animTime lasts only until PrepDone replaces it with the action's duration. timePassed
  // is only added to while scraping, so a loaded value is where the count begins.
  scrape.Field("startAnim", &Scrape::startAnim)
      .Field("actionAnim", &Scrape::actionAnim)
      .Field("scrapeTime", &Scrape::scrapeTime)
      .Field("dragging", &Scrape::dragging)
      .Field("animTime", &Scrape::animTime)
      .Field("handTUT", &Scrape::handTUT)
      .Field("timePassed", &Scrape::timePassed);

  auto pump = t.Register<AirPump>("AirPump");
  RegisterStepBase(pump);
  pump.Field("pumper", &AirPump::pumper)
      .Field("startAnim", &AirPump::startAnim)
      .Field("endAnim", &AirPump::endAnim)
      .Field("phases", &AirPump::phases)
      .Field("currentPhase", &AirPump::currentPhase)
      .Field("pumpTUT", &AirPump::pumpTUT);
}

}  // namespace ls::game
