#include "app/app.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Leaks inside system libraries that SDL loads (D-Bus for the window and audio device, the font
// configuration cache) are theirs to fix and would fail every sanitizer run that opens a window;
// LeakSanitizer reads this list when the program is built with it, and ignores it otherwise.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Blocks of 1 MiB and more always get pages of their own, returned to the system when freed.
  // glibc otherwise raises this threshold to the largest block freed so far: after the first
  // full-screen scratch surface SDL's software renderer makes for a scaled copy (8 MB at
  // 1080x1920), later ones come from the heap, and the heap keeps their pages once they are
  // freed, so the resident set stepped up by 8 MB whenever a level first drew such a copy.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  return ls::app::Main(argc, argv);
}
