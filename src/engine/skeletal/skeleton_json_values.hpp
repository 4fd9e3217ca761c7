// Small readers for the skeleton loader: typed fields with defaults, colours and curves. Each
// failure throws a ParseError carrying the path inside the file ("bones[3].x") and what was wrong;
// only ParseSkeletonData catches it, so nothing throws out of the loader.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/math.hpp"
#include "engine/skeletal/animation.hpp"

namespace ls::skeleton_json {

using nlohmann::json;

struct ParseError {
  std::string path, what;
};

[[noreturn]] void Fail(const std::string& path, const std::string& what);
// The value of `key`, or null when it is absent or JSON null.
const json* Opt(const json& obj, const char* key);
float Num(const json& obj, const char* key, float def, const std::string& path);
std::string Str(const json& obj, const char* key, const std::string& path, bool required);
const json& Obj(const json& v, const std::string& path);
const json& Arr(const json& v, const std::string& path);
// "#rrggbb" or "#rrggbbaa".
Color ParseColor(const json& v, const std::string& path);
Color ColorField(const json& obj, const char* key, Color def, const std::string& path);
// A key's "curve": "linear" (default), "stepped" or [cx1, cy1, cx2, cy2].
Curve ParseCurve(const json& key, const std::string& path);

}  // namespace ls::skeleton_json
