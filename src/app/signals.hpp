// Quit signals: SIGINT and SIGTERM end the game the way a quit does. The handler only records the
// signal in an atomic flag (the one piece of process-wide state, as a signal handler needs); the
// frame loop polls it after each frame and asks the engine to quit.
#pragma once

namespace ls::app {

// Installs the handlers for SIGINT and SIGTERM (idempotent).
void InstallQuitSignals();
// The signal received since the last call (0 when none), clearing it.
int TakeQuitSignal();

}  // namespace ls::app
