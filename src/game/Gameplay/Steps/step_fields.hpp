// The step base's fields as the scene loader and template copies see them: every step kind's
// registration starts with RegisterStepBase(builder), then adds its own fields.
#pragma once

#include "engine/core/type_registry.hpp"

namespace ls::game {

template <class T>
void RegisterStepBase(TypeRegistry::Builder<T>& b) {
  b.Field("executing", &T::executing)
      .Field("alterFinishPhase", &T::alterFinishPhase)
      .Field("finishAnim", &T::finishAnim)
      .Field("isNotTrueView", &T::isNotTrueView)
      .Field("zoomCamera", &T::zoomCamera)
      .Field("targetCameraSize", &T::targetCameraSize)
      .Field("zoomTime", &T::zoomTime)
      .Field("targetCameraPosition", &T::targetCameraPosition)
      .Field("resetCameraState", &T::resetCameraState)
      .Field("soundvfx", &T::soundvfx);
}

}  // namespace ls::game
