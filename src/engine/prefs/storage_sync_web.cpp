#include <emscripten.h>

#include <memory>

#include "engine/prefs/storage_sync.hpp"

namespace ls {

// The page (src/app/web/page.js) owns the write-back. It holds the callback (a pointer it hands
// back to ls_web_persisted exactly once); without a page (a test harness) there is nothing to
// write back to, and the callback runs at once.
// clang-format off
EM_JS(void, ls_web_persist, (void* landed), {
  if (typeof Module['lsPersist'] === 'function') Module['lsPersist'](landed);
  else if (landed) _ls_web_persisted(landed, 0);
});
// clang-format on

void PersistDataFolder(DataFolderLanded landed) {
  ls_web_persist(landed ? new DataFolderLanded(std::move(landed)) : nullptr);
}

}  // namespace ls

// Called by the page when the write-back that carries a save is over: error null when it landed.
extern "C" EMSCRIPTEN_KEEPALIVE void ls_web_persisted(void* landed, const char* error) {
  std::unique_ptr<ls::DataFolderLanded> cb(static_cast<ls::DataFolderLanded*>(landed));
  if (cb && *cb) (*cb)(error != nullptr ? error : "");
}
