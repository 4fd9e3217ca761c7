// The Filler step and the Trowel component as scene files and level templates name them.
#include "engine/core/type_registry.hpp"
#include "game/Gameplay/Steps/Filler.hpp"
#include "game/Gameplay/Steps/Trowel.hpp"
#include "game/Gameplay/Steps/step_fields.hpp"

namespace ls::game {

// Binds the scene names to the members that designers fill in. The strings are the file format: a
// member can be renamed freely, but a changed string no longer matches the files that use it.
// Working state such as matrix, cleaned, cleanedCount and dragging is left out because the step
// builds it while running.
void RegisterFillerTypes(TypeRegistry& t) {
  auto filler = t.Register<Filler>("Filler");
  RegisterStepBase(filler);
  filler.Field("optionSprites", &Filler::optionSprites)
      .Field("iconTool", &Filler::iconTool)
      .Field("arrAnim", &Filler::arrAnim)
      .Field("startupFill", &Filler::startupFill)
      .Field("targetFill", &Filler::targetFill)
      .Field("fillArea", &Filler::fillArea)
      .Field("filler", &Filler::filler)
      .Field("filler2", &Filler::filler2)
      .Field("bound1", &Filler::bound1)
      .Field("bound2", &Filler::bound2)
      .Field("isAnim", &Filler::isAnim)
      .Field("fillAnimStr", &Filler::fillAnimStr)
      .Field("finishAnimStr", &Filler::finishAnimStr)
      .Field("fillRadius", &Filler::fillRadius)
      .Field("matrixCol", &Filler::matrixCol)
      .Field("matrixRow", &Filler::matrixRow)
      .Field("linePreset", &Filler::linePreset)
      .Field("fillVFX", &Filler::fillVFX)
      .Field("handTUT", &Filler::handTUT)
      .Field("soundUse", &Filler::soundUse)
      .Field("soundIdle", &Filler::soundIdle)
      .Field("isTrowelTool", &Filler::isTrowelTool);
  // PrepFiller looks for this component on the tool's object when isTrowelTool is set, so the two
  // types are registered together.
  t.Register<Trowel>("Trowel")
      .Field("rotationAngle", &Trowel::rotationAngle)
      .Field("upDownDuration", &Trowel::upDownDuration)
      .Field("upDownLoops", &Trowel::upDownLoops)
      .Field("imageTrowel", &Trowel::imageTrowel);
}

}  // namespace ls::game
