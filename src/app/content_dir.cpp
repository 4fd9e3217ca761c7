/*
 * Locates the content folder by testing candidates in order and stopping at the first with a
 * scenes folder inside.
 */
#include "app/content_dir.hpp"

#include <filesystem>

namespace ls::app {

bool HoldsContent(const std::string& dir) {
  std::error_code ec;
  return !dir.empty() && std::filesystem::is_directory(std::filesystem::path(dir) / "scenes", ec);
}

ContentSearch FindContentDir(const std::string& exeDir, const std::string& sourceAssets) {
  ContentSearch search;
  std::vector<std::string> candidates;
  // An unknown exeDir adds no candidate, since the joined path would be relative to the working
  // directory. The ".." is folded as text: /opt/ls/bin gives /opt/ls/share/liftshine.
  if (!exeDir.empty())
    candidates.push_back(
        (std::filesystem::path(exeDir) / ".." / "share" / "liftshine").lexically_normal().string());
  if (!sourceAssets.empty()) candidates.push_back(sourceAssets);
  for (const std::string& dir : candidates) {
    search.looked.push_back(dir);
    if (HoldsContent(dir)) {
      search.dir = dir;
      break;
    }
  }
  return search;
}

std::string ProgramDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "";
  return exe.parent_path().string();
}

}  // namespace ls::app
