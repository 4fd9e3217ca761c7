#include "app/app.hpp"

#include <cstdio>

namespace ls::app {
int Main(int /*argc*/, char** /*argv*/) {
  std::puts("liftshine " LIFTSHINE_VERSION);
  return 0;
}
}  // namespace ls::app
