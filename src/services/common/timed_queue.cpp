/*
 * Delivers delayed callbacks once their time has come.
 */
#include "services/common/timed_queue.hpp"

#include <algorithm>

namespace ls::services {

void TimedQueue::RunDue(double now) {
  std::vector<Item> due;
  auto split =
      std::stable_partition(items_.begin(), items_.end(), [now](const Item& i) { return i.due > now; });
  // Due items leave the queue before any callback runs, so a callback may push or clear without
  // disturbing this loop.
  std::move(split, items_.end(), std::back_inserter(due));
  items_.erase(split, items_.end());
  std::sort(due.begin(), due.end(),
            [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (auto& i : due) i.fn();
}

}  // namespace ls::services
