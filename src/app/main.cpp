#include "app/app.hpp"

// Leaks inside system libraries that SDL loads (D-Bus for the window and audio device, the font
// configuration cache) are theirs to fix and would fail every sanitizer run that opens a window;
// LeakSanitizer reads this list when the program is built with it, and ignores it otherwise.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

int main(int argc, char** argv) { return ls::app::Main(argc, argv); }
