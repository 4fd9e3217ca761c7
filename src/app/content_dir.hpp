// FindContentDir: where the game's content (scenes, levels, skeletons, sprites) lives when neither
// --assets nor $LIFTSHINE_ASSETS names it. An installed game keeps it in share/liftshine beside its
// bin folder, so the program looks there first (found from its own location, wherever the install
// prefix is), then in the source tree of the development build it came from. A folder counts only
// when it holds the game's scenes. On failure `looked` lists every place tried, for the error.
#pragma once

#include <string>
#include <vector>

namespace ls::app {

struct ContentSearch {
  std::string dir;                  // "" when nothing was found
  std::vector<std::string> looked;  // every folder tried, in order
};

// `exeDir`: the folder of the running program ("" when unknown); `sourceAssets`: the source tree's
// assets folder compiled into a development build ("" for none).
ContentSearch FindContentDir(const std::string& exeDir, const std::string& sourceAssets);

// True when `dir` holds the game's content (its scenes folder).
bool HoldsContent(const std::string& dir);

// The folder of the running program (from /proc/self/exe), "" when it cannot be read.
std::string ProgramDir();

}  // namespace ls::app
