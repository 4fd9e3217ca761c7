// The scene loader's view of the later level scripts: their own fields, on top of BaseLevel's
// (which the game's install registers first).
#pragma once

#include "engine/core/type_registry.hpp"

namespace ls::game {

void RegisterLaterLevelTypes(TypeRegistry& t);

}  // namespace ls::game
