#include <emscripten.h>

#include "engine/prefs/storage_sync.hpp"

namespace ls {

// The page (src/app/web/page.js) owns the write-back; without one (a test harness) there is
// nothing to write back to.
// clang-format off
EM_JS(void, ls_web_persist, (), {
  if (typeof Module['lsPersist'] === 'function') Module['lsPersist']();
});
// clang-format on

void PersistDataFolder() { ls_web_persist(); }

}  // namespace ls
