// Quit signals: SIGINT, SIGTERM and SIGHUP end the game the way a quit does (SIGPIPE and SIGXFSZ
// are ignored, so a write to a closed pipe or past the file-size limit fails and is reported
// instead of killing the game unsaved). The handler only records the
// signal in an atomic flag (the one piece of process-wide state, as a signal handler needs); the
// frame loop polls it after each frame and asks the engine to quit.
#pragma once

namespace ls::app {

// Installs the handlers for SIGINT, SIGTERM and SIGHUP and ignores SIGPIPE and SIGXFSZ
// (idempotent).
void InstallQuitSignals();
// "SIGINT", "SIGTERM" or "SIGHUP".
const char* QuitSignalName(int sig);
// The signal received since the last call (0 when none), clearing it.
int TakeQuitSignal();

}  // namespace ls::app
