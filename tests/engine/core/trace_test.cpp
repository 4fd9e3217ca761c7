#include "engine/core/trace.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "engine/core/engine.hpp"

namespace ls {
namespace {

// A trace file that stops taking lines (/dev/full: every flush fails with ENOSPC) is closed and
// reported once with the reason; events still reach the listeners.
TEST(Trace, AFileThatCannotBeWrittenIsReportedOnceAndListenersGoOn) {
  Engine engine;
  Trace& trace = engine.trace();
  ASSERT_TRUE(trace.Open("/dev/full"));
  std::vector<std::string> reasons;
  trace.set_onWriteError([&](const std::string& why) { reasons.push_back(why); });
  int heard = 0;
  trace.AddListener([&](const nlohmann::json&) { ++heard; });
  for (int i = 0; i < 5; ++i) trace.Event("test", {{"i", i}});
  ASSERT_EQ(reasons.size(), 1u);
  EXPECT_EQ(reasons[0], std::strerror(ENOSPC));
  EXPECT_EQ(heard, 5);
  EXPECT_TRUE(trace.enabled()) << "the listeners keep it on";
}

}  // namespace
}  // namespace ls
