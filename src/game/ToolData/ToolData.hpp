// ToolData: the authored item table. Item k (0-based) is won by completing level k + 1; the
// shipped table has at least eight items (assets/data/items.json).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_sprite.hpp"

namespace ls::game {

struct ToolConfig {
  std::string name;
  SpriteRef icon;
};

struct ToolData {
  std::vector<ToolConfig> tools;
};

}  // namespace ls::game
