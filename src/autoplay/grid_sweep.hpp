// Grid sweep: how the built-in player picks the next point to cover on a step's grid of points
// (the wash's dirt and the filler's dent both keep a grid of points and which of them are done).
// NearestUncovered scans rows then columns and returns the point not yet covered and not given
// up with the lowest cost from `from`, where a vertical offset costs twice a horizontal one (a
// hand sweeps sideways more easily than up and down); the first point wins a tie. Rows and
// columns past the shorter of the two grids are ignored. It returns {-1, -1} when none is left.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace ls::autoplay {

std::pair<int, int> NearestUncovered(const std::vector<std::vector<Vec2>>& grid,
                                     const std::vector<std::vector<bool>>& covered,
                                     const std::set<std::pair<int, int>>& givenUp, Vec2 from);

}  // namespace ls::autoplay
