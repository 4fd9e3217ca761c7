/*
 * Chooses the content folder by reading the environment anew on each call; neither path is checked
 * for existence.
 */
#include "engine/assets/asset_root.hpp"

#include <cstdlib>

namespace ls {

std::filesystem::path ResolveAssetRoot(const std::filesystem::path& fallback) {
  if (const char* env = std::getenv("LIFTSHINE_ASSETS"); env != nullptr && *env != '\0') return env;
  return fallback;
}

std::filesystem::path SourceTreeAssetDir() { return LIFTSHINE_SOURCE_ASSETS; }

}  // namespace ls
