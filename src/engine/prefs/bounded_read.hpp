// ReadFileBounded: the whole of a file the game reads from the disk (the store, the plan, the
// advertising id, its data files), up to a cap. A link to /dev/zero or a file grown by mistake
// would otherwise be read until memory runs out; a directory would otherwise read as garbage.
#pragma once

#include <cstddef>
#include <string>

namespace ls {

// False with a reason ("it is a directory", "it cannot be opened (No such file or directory)",
// "it is larger than 16 MiB", "it cannot be read") when the file cannot be had whole.
bool ReadFileBounded(const std::string& path, size_t maxBytes, std::string* text, std::string* reason);

// "16 MiB", "4 KiB", "100 bytes": a cap as the reasons above say it.
std::string SizeText(size_t bytes);

}  // namespace ls
