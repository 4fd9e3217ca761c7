// PersistDataFolder: called after every atomic write (WriteFileAtomically) has landed in the data
// folder. On the desktop the write's own fsyncs made it durable and this does nothing. In the
// browser the data folder is an in-memory copy of browser storage (IndexedDB, docs/web.md): this
// asks the page to write the folder back. The page runs one write-back at a time and folds the
// requests that come meanwhile into one more, so the newest save always reaches storage; when
// storage fails it warns once, visibly, and the game plays on in memory.
#pragma once

namespace ls {

void PersistDataFolder();

}  // namespace ls
