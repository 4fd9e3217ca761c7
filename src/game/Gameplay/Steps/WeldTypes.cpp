// The scene-data names of the Weld and Hammer steps.
#include "engine/core/type_registry.hpp"
#include "game/Gameplay/Steps/Hammer.hpp"
#include "game/Gameplay/Steps/Weld.hpp"
#include "game/Gameplay/Steps/step_fields.hpp"

namespace ls::game {

// Ties each name string to a member pointer, which is how the scene loader and template copies
// reach a step's members. Renaming a C++ member only means changing its pointer here, while
// changing a string cuts the link to scene data that uses the old name.
void RegisterWeldTypes(TypeRegistry& t) {
  auto weld = t.Register<Weld>("Weld");
  // Takes the builder by reference, so the shared step fields land in the same Weld entry as the
  // chain that follows.
  RegisterStepBase(weld);
  weld.Field("animName", &Weld::animName)
      .Field("weldTime", &Weld::weldTime)
      .Field("weldArea", &Weld::weldArea)
      .Field("welder", &Weld::welder)
      .Field("bound1", &Weld::bound1)
      .Field("bound2", &Weld::bound2)
      .Field("weldVFX", &Weld::weldVFX)
      .Field("handTUT", &Weld::handTUT)
      .Field("weldStart", &Weld::weldStart)
      .Field("weldsfx", &Weld::weldsfx);

  auto hammer = t.Register<Hammer>("Hammer");
  RegisterStepBase(hammer);
  hammer.Field("glassPieces", &Hammer::glassPieces)
      .Field("glassVFX", &Hammer::glassVFX)
      .Field("hammer", &Hammer::hammer)
      .Field("hammerBody", &Hammer::hammerBody)
      .Field("hammerRotation", &Hammer::hammerRotation)
      .Field("hammerOrigin", &Hammer::hammerOrigin)
      .Field("hammerVFX", &Hammer::hammerVFX)
      .Field("vfxStrength", &Hammer::vfxStrength)
      .Field("vfxAngleStrength", &Hammer::vfxAngleStrength)
      .Field("vfxMaxAngle", &Hammer::vfxMaxAngle)
      .Field("hammerTUT", &Hammer::hammerTUT)
      .Field("hammerSound", &Hammer::hammerSound);
}

}  // namespace ls::game
