// Loading SkeletonData from our JSON format (docs/skeleton-format.md). The loader validates
// everything the runtime relies on (names resolve, parents come first, key times ascend) and on
// failure returns null with an error that names the file and the path inside it:
//   "Skeleton: assets/skeletons/car.json: bones[3].parent: unknown bone 'bdy'".
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/skeletal/skeleton_data.hpp"

namespace ls {

// `file` is only used in messages and as the default skeleton name (its stem).
std::shared_ptr<const SkeletonData> ParseSkeletonData(const nlohmann::json& doc, const std::string& file,
                                                      std::string& error);
std::shared_ptr<const SkeletonData> LoadSkeletonData(const std::string& path, std::string& error);

}  // namespace ls
