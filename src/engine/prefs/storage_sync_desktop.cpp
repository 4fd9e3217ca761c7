#include "engine/prefs/storage_sync.hpp"

namespace ls {

// The atomic write's fsyncs already put the file on disk.
void PersistDataFolder(DataFolderLanded landed) {
  if (landed) landed("");
}

}  // namespace ls
