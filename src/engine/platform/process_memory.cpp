#include "engine/platform/process_memory.hpp"

#include <sys/resource.h>

namespace ls {

int64_t PeakRssKb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<int64_t>(usage.ru_maxrss);  // Linux counts it in kilobytes
}

}  // namespace ls
