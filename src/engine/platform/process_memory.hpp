// How much memory this process has held, as the kernel counts it: the run report shows it.
#pragma once

#include <cstdint>

namespace ls {

// The largest resident set the process has had so far, in kilobytes (getrusage's ru_maxrss);
// 0 where it cannot be read.
int64_t PeakRssKb();

}  // namespace ls
