// ToolData: the authored item table. Item k (0-based) is won by completing level k + 1; the
// shipped table has at least eight items. Icons are sprite paths under assets/.
#pragma once

#include <string>
#include <vector>

namespace ls::game {

struct ToolConfig {
  std::string name;
  std::string icon;
};

struct ToolData {
  std::vector<ToolConfig> tools;
};

}  // namespace ls::game
