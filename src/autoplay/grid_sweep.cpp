/*
 * Makes one full pass over a grid of points and keeps the cheapest open one; no state is held, so
 * the caller supplies the current marks on each call.
 */
#include "autoplay/grid_sweep.hpp"

#include <cmath>

namespace ls::autoplay {

std::pair<int, int> NearestUncovered(const std::vector<std::vector<Vec2>>& grid,
                                     const std::vector<std::vector<bool>>& covered,
                                     const std::set<std::pair<int, int>>& givenUp, Vec2 from) {
  float best = 1e30f;
  std::pair<int, int> pick{-1, -1};
  for (size_t i = 0; i < grid.size() && i < covered.size(); ++i)
    for (size_t j = 0; j < grid[i].size() && j < covered[i].size(); ++j) {
      if (covered[i][j] || givenUp.count({static_cast<int>(i), static_cast<int>(j)}) > 0) continue;
      const Vec2 d = grid[i][j] - from;
      // From (0, 0), a point at (3, 0) costs 3 and one at (0, 2) costs 4, so the first wins.
      const float cost = std::fabs(d.x) + 2.0f * std::fabs(d.y);
      if (cost < best) {
        best = cost;
        pick = {static_cast<int>(i), static_cast<int>(j)};
      }
    }
  return pick;
}

}  // namespace ls::autoplay
