// PersistDataFolder: called after every atomic write (WriteFileAtomically) has landed in the data
// folder. On the desktop the write's own fsyncs made it durable: `landed` runs at once, before
// the call returns. In the browser the data folder is an in-memory copy of browser storage
// (IndexedDB, docs/web.md): this asks the page to write the folder back, and `landed` runs on a
// later turn of the browser's event loop, once a write-back that began after this call has
// reached IndexedDB ("" as the error), or failed (the reason). The page runs one write-back at a
// time and folds the requests that come meanwhile into one more, so the newest save always
// reaches storage; when storage fails it warns once, visibly, and the game plays on in memory.
// Whoever passes `landed` guards it against having been destroyed meanwhile.
#pragma once

#include <functional>
#include <string>

namespace ls {

using DataFolderLanded = std::function<void(const std::string& error)>;

void PersistDataFolder(DataFolderLanded landed = {});

}  // namespace ls
