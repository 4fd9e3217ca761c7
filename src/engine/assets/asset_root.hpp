// Where the game's content lives. The LIFTSHINE_ASSETS environment variable wins when it is set
// and not empty; otherwise the app passes the source tree's assets folder (known at build time).
// Every path inside scene and template files is relative to this root.
#pragma once

#include <filesystem>

namespace ls {

std::filesystem::path ResolveAssetRoot(const std::filesystem::path& fallback);
// The source tree's assets folder, as configured at build time (the usual fallback).
std::filesystem::path SourceTreeAssetDir();

}  // namespace ls
