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
  // A closed terminal is a quit too (the player's progress is saved).
  sigaction(SIGHUP, &sa, nullptr);
  // A write to a closed pipe (--trace /dev/stdout | head) or past the file-size limit fails with
  // EPIPE or EFBIG instead of killing the process: the writer reports it and the run goes on.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

const char* QuitSignalName(int sig) {
  switch (sig) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

int TakeQuitSignal() { return gQuitSignal.exchange(0, std::memory_order_relaxed); }

}  // namespace ls::app
