// The liftshine executable: command line, backend choice, the frame loop.
#pragma once

namespace ls::app {
int Main(int argc, char** argv);
}
