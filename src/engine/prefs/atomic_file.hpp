// Atomic file replacement: the new content is written to a temporary file in the same directory,
// flushed to disk (fsync), renamed over the target and the directory entry is flushed too. A crash
// at any moment leaves either the old file or the new one under the target name, never a mix.
// In the browser the finished write is then handed to browser storage (storage_sync.hpp); `landed`
// runs once it is there (on the desktop at once, after the fsyncs). It never runs after a failure.
// Temporaries are named "<target>.tmp-<pid>" so two processes never share one; leftovers of a
// killed process are removed by RemoveStaleTemporaries.
#pragma once

#include <string>

#include "engine/prefs/storage_sync.hpp"

namespace ls {

// False (with a reason naming the path in *error) when any step failed; the target is then as it
// was before the call and no temporary is left behind. `flushToDisk` false skips the two fsyncs:
// the file is still never torn by a crash of the process, only a power cut may lose the write
// (for files that are rewritten often and cheap to lose, such as the notification plan).
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error,
                         bool flushToDisk = true, DataFolderLanded landed = {});

// Deletes "<target>.tmp-<pid>" files whose process is gone. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

// The temporary name this process uses for `path`.
std::string TemporaryPathFor(const std::string& path);

}  // namespace ls
