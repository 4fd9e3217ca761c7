// The scene-data names of the TrashCollect and AirBlow steps and of the trash pieces.
#include "engine/core/type_registry.hpp"
#include "game/Gameplay/Steps/AirBlow.hpp"
#include "game/Gameplay/Steps/TrashCollect.hpp"
#include "game/Gameplay/Steps/step_fields.hpp"

namespace ls::game {

void RegisterTrashTypes(TypeRegistry& t) {
  auto collect = t.Register<TrashCollect>("TrashCollect");
  RegisterStepBase(collect);
  collect.Field("trashCan", &TrashCollect::trashCan)
      .Field("trashBin1", &TrashCollect::trashBin1)
      .Field("smoke", &TrashCollect::smoke)
      .Field("trashBin2", &TrashCollect::trashBin2)
      .Field("trash", &TrashCollect::trash);

  // The piece's body, collider, start point and step are found or set at run time.
  t.Register<DraggableTrash>("DraggableTrash");

  auto blow = t.Register<AirBlow>("AirBlow");
  RegisterStepBase(blow);
  blow.Field("blower", &AirBlow::blower)
      .Field("bound1", &AirBlow::bound1)
      .Field("bound2", &AirBlow::bound2)
      .Field("cleanRadius", &AirBlow::cleanRadius)
      .Field("blowForce", &AirBlow::blowForce)
      .Field("vfx", &AirBlow::vfx)
      .Field("trash", &AirBlow::trash)
      .Field("handTUT", &AirBlow::handTUT);
}

}  // namespace ls::game
