/*
 * Reads and checks single values from JSON nodes for the skeleton loader. Field readers find their
 * value through Opt, which treats an absent key and a null alike, then test its type and leave
 * through Fail if it is wrong. Obj and Arr return the node they were given, so a check can be
 * wrapped around a value where it is used. No state is kept between calls.
 */
#include "engine/skeletal/skeleton_json_values.hpp"

#include <algorithm>
#include <cmath>

namespace ls::skeleton_json {
namespace {

// Returns -1 for a character that is no hex digit, which callers must test before using the value;
// 'b' gives 11.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Being noreturn, it lets callers use a pointer or value right after their check without an else
// branch.
[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw ParseError{path, what}; }

// The result points into `obj`, so it is valid only as long as the document lives unchanged.
const json* Opt(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

float Num(const json& obj, const char* key, float def, const std::string& path) {
  const json* v = Opt(obj, key);
  if (v == nullptr) return def;
  if (!v->is_number()) Fail(path + "." + key, "expected a number");
  const double d = v->get<double>();
  // A NaN would slip through range checks such as `w <= 0`, because comparisons with it are false.
  if (!std::isfinite(d)) Fail(path + "." + key, "expected a finite number");
  return static_cast<float>(d);
}

// `required` concerns absence only: an empty string that is present passes.
std::string Str(const json& obj, const char* key, const std::string& path, bool required) {
  const json* v = Opt(obj, key);
  if (v == nullptr) {
    if (required) Fail(path + "." + key, "missing");
    return {};
  }
  if (!v->is_string()) Fail(path + "." + key, "expected a string");
  return v->get<std::string>();
}

const json& Obj(const json& v, const std::string& path) {
  if (!v.is_object()) Fail(path, "expected an object");
  return v;
}

const json& Arr(const json& v, const std::string& path) {
  if (!v.is_array()) Fail(path, "expected an array");
  return v;
}

Color ParseColor(const json& v, const std::string& path) {
  if (!v.is_string()) Fail(path, "expected a colour string \"#rrggbb\" or \"#rrggbbaa\"");
  const std::string s = v.get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail(path, "bad colour '" + s + "'");
  float c[4] = {1, 1, 1, 1};
  // Each step reads two digits after the '#'. "#ff8000" gives 1, 128/255 and 0, and alpha keeps
  // its initial 1; nine characters add a fourth step for alpha.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    const int hi = Hex(s[i + 1]), lo = Hex(s[i + 2]);
    if (hi < 0 || lo < 0) Fail(path, "bad colour '" + s + "'");
    c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {c[0], c[1], c[2], c[3]};
}

Color ColorField(const json& obj, const char* key, Color def, const std::string& path) {
  const json* v = Opt(obj, key);
  return v == nullptr ? def : ParseColor(*v, path + "." + key);
}

Curve ParseCurve(const json& key, const std::string& path) {
  Curve c;
  const json* v = Opt(key, "curve");
  // An untouched Curve stands for linear, as the "linear" case below shows.
  if (v == nullptr) return c;
  const std::string p = path + ".curve";
  if (v->is_string()) {
    const std::string s = v->get<std::string>();
    if (s == "linear") return c;
    if (s == "stepped") {
      c.type = CurveType::Stepped;
      return c;
    }
    Fail(p, "unknown curve '" + s + "' (linear, stepped or [cx1, cy1, cx2, cy2])");
  }
  if (!v->is_array() || v->size() != 4) Fail(p, "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
  float f[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!(*v)[i].is_number()) Fail(p + "[" + std::to_string(i) + "]", "expected a number");
    f[i] = (*v)[i].get<float>();
  }
  c.type = CurveType::Bezier;
  // x control points outside 0..1 would make the curve go back in time.
  c.cx1 = std::clamp(f[0], 0.0f, 1.0f);
  // The y values stay unclamped, so a curve may overshoot its end values.
  c.cy1 = f[1];
  c.cx2 = std::clamp(f[2], 0.0f, 1.0f);
  c.cy2 = f[3];
  // Prepare takes no arguments and works on the curve itself, so it comes after the type and
  // control points are set.
  c.Prepare();
  return c;
}

}  // namespace ls::skeleton_json
