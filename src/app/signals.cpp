#include "app/signals.hpp"

#include <signal.h>

#include <atomic>

namespace ls::app {

namespace {

std::atomic<int> gQuitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal flag must be lock-free");

void OnQuitSignal(int sig) { gQuitSignal.store(sig, std::memory_order_relaxed); }

}  // namespace

void InstallQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  // Restart interrupted calls: the loop finishes its frame and then looks at the flag.
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

int TakeQuitSignal() { return gQuitSignal.exchange(0, std::memory_order_relaxed); }

}  // namespace ls::app
