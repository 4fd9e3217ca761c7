/*
 * Converts JSON values into C++ fields reached through untyped addresses. Read picks a branch by
 * type_index: plain numbers, strings, vectors and colours first, then asset types, then handles,
 * enums and lists described by ValueOps, and last registered structs. Lists and structs recurse
 * through Read and ReadFields, extending the field path for error messages on the way down. The
 * first error stops the walk and is returned; values written before it stay written.
 */
#include "engine/assets/value_reader.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/engine.hpp"

namespace ls {

using nlohmann::json;

namespace {

std::optional<FieldError> Err(const std::string& field, std::string message) {
  return FieldError{field, std::move(message)};
}

template <class I>
std::optional<FieldError> ReadInteger(void* addr, const json& v, const std::string& field) {
  if (!v.is_number_integer()) return Err(field, "expected an integer, got " + ValueReader::Describe(v));
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<I>::max()))
      return Err(field, "integer " + v.dump() + " is out of range");
    *static_cast<I*>(addr) = static_cast<I>(u);
    return std::nullopt;
  }
  const auto s = v.get<int64_t>();
  if constexpr (std::is_unsigned_v<I>) {
    // This must come before the cast below, where -1 would become 18446744073709551615 and pass as
    // a uint64_t.
    if (s < 0) return Err(field, "expected a non-negative integer, got " + v.dump());
    if (static_cast<uint64_t>(s) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
      return Err(field, "integer " + v.dump() + " is out of range");
  } else {
    if (s < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        s > static_cast<int64_t>(std::numeric_limits<I>::max()))
      return Err(field, "integer " + v.dump() + " is out of range");
  }
  *static_cast<I*>(addr) = static_cast<I>(s);
  return std::nullopt;
}

// Reads n numbers from [a, b, ...] or {"x": a, ...}; `min` of them are required.
bool ReadFloats(const json& v, const char* const* names, size_t n, size_t min, float* out) {
  // Entries the file leaves out keep the defaults the caller put in `out`; after a false return
  // `out` may be partly filled.
  if (v.is_array()) {
    if (v.size() < min || v.size() > n) return false;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      out[i] = v[i].get<float>();
    }
    return true;
  }
  if (v.is_object()) {
    // Keys may come in any order, and `min` counts how many are present, not which: with names x,
    // y, z and min 2, {"x": 1, "z": 2} is accepted and y keeps its default.
    size_t found = 0;
    for (auto it = v.begin(); it != v.end(); ++it) {
      size_t k = 0;
      while (k < n && it.key() != names[k]) ++k;
      if (k == n || !it.value().is_number()) return false;
      out[k] = it.value().get<float>();
      ++found;
    }
    return found >= min;
  }
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes "#RRGGBB" or "#RRGGBBAA"; the two allowed lengths also ensure that s[i + 1] exists.
// "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, and alpha stays at its default of 1.
// `c` is changed only on success.
bool ReadHexColor(const std::string& s, Color& c) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  c = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

}  // namespace

std::string ValueReader::Describe(const json& v) {
  std::string s = v.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// `addr` must point to a live object of exactly `type`, since the branches cast it without a
// check.
std::optional<FieldError> ValueReader::Read(std::type_index type, void* addr, const json& v,
                                            const std::string& field) {
  if (type == typeid(int)) return ReadInteger<int>(addr, v, field);
  if (type == typeid(int64_t)) return ReadInteger<int64_t>(addr, v, field);
  if (type == typeid(uint32_t)) return ReadInteger<uint32_t>(addr, v, field);
  if (type == typeid(uint64_t)) return ReadInteger<uint64_t>(addr, v, field);
  if (type == typeid(float) || type == typeid(double)) {
    if (!v.is_number()) return Err(field, "expected a number, got " + Describe(v));
    if (type == typeid(float))
      *static_cast<float*>(addr) = v.get<float>();
    else
      *static_cast<double*>(addr) = v.get<double>();
    return std::nullopt;
  }
  if (type == typeid(bool)) {
    if (!v.is_boolean()) return Err(field, "expected true or false, got " + Describe(v));
    *static_cast<bool*>(addr) = v.get<bool>();
    return std::nullopt;
  }
  if (type == typeid(std::string)) {
    if (!v.is_string()) return Err(field, "expected a string, got " + Describe(v));
    *static_cast<std::string*>(addr) = v.get<std::string>();
    return std::nullopt;
  }
  if (type == typeid(Vec2)) {
    static const char* const names[] = {"x", "y"};
    float f[2] = {0, 0};
    if (!ReadFloats(v, names, 2, 2, f)) return Err(field, "expected [x, y], got " + Describe(v));
    *static_cast<Vec2*>(addr) = {f[0], f[1]};
    return std::nullopt;
  }
  if (type == typeid(Vec3)) {
    static const char* const names[] = {"x", "y", "z"};
    // z is optional and reads as 0 when absent: [3, 4] gives (3, 4, 0).
    float f[3] = {0, 0, 0};
    if (!ReadFloats(v, names, 3, 2, f)) return Err(field, "expected [x, y] or [x, y, z], got " + Describe(v));
    *static_cast<Vec3*>(addr) = {f[0], f[1], f[2]};
    return std::nullopt;
  }
  if (type == typeid(Color)) {
    static const char* const names[] = {"r", "g", "b", "a"};
    // Alpha is optional: [1, 0, 0] leaves it at 1, which is opaque.
    float f[4] = {1, 1, 1, 1};
    Color c;
    if (v.is_string() ? ReadHexColor(v.get<std::string>(), c) : ReadFloats(v, names, 4, 3, f)) {
      *static_cast<Color*>(addr) = v.is_string() ? c : Color{f[0], f[1], f[2], f[3]};
      return std::nullopt;
    }
    return Err(field, "expected [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\", got " + Describe(v));
  }
  if (loader_.HasAssetType(type)) {
    std::string error;
    if (!loader_.ResolveAsset(type, v, addr, error)) return Err(field, error);
    return std::nullopt;
  }
  const TypeRegistry& types = engine_.types();
  if (const ValueOps* ops = types.FindValueOps(type)) {
    if (ops->setHandle != nullptr) return ReadHandle(*ops, addr, v, field);
    if (ops->setEnum != nullptr) return ReadEnum(type, *ops, addr, v, field);
    if (ops->vector != nullptr) {
      const VectorOps& vec = *ops->vector;
      if (!v.is_array()) return Err(field, "expected a list, got " + Describe(v));
      // std::vector<bool> packs its elements into bits, so there is no bool address to hand to
      // Read.
      if (vec.element == typeid(bool)) return Err(field, "lists of true/false are not supported");
      // The list takes the length given in the file before its elements are read, so each index
      // has storage to write into. Element errors are named by position, as in "steps[1]".
      vec.resize(addr, v.size());
      for (size_t i = 0; i < v.size(); ++i)
        if (auto e = Read(vec.element, vec.at(addr, i), v[i], field + "[" + std::to_string(i) + "]"))
          return e;
      return std::nullopt;
    }
  }
  if (const TypeInfo* info = types.Find(type); info != nullptr && !info->isComponent) {
    if (!v.is_object())
      return Err(field, "expected an object of " + info->name + " fields, got " + Describe(v));
    return ReadFields(*info, addr, v, field + ".");
  }
  return Err(field, "this field's type cannot be set from a scene file");
}

// Goes through the keys in the JSON, not the fields of the type, so a field the file does not
// mention keeps its current value. For components `obj` must be a Component* turned into void*,
// because it is cast back to that type below.
std::optional<FieldError> ValueReader::ReadFields(const TypeInfo& info, void* obj, const json& fields,
                                                  const std::string& prefix,
                                                  std::initializer_list<const char*> reserved) {
  const TypeRegistry& types = engine_.types();
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const std::string& key = it.key();
    if (!key.empty() && key[0] == '_') continue;  // comments
    bool skip = false;
    for (const char* r : reserved) skip = skip || key == r;
    if (skip) continue;
    // Find the level of the type chain that declares the field.
    const TypeInfo* level = &info;
    const FieldInfo* f = nullptr;
    // Searches from the type itself towards its bases, so a field of a derived type hides one of
    // the same name in a base. A baseType of void, or one that is not registered, ends the search.
    while (level != nullptr && f == nullptr) {
      for (auto& cand : level->fields)
        if (cand.name == key) f = &cand;
      if (f == nullptr) level = level->baseType != typeid(void) ? types.Find(level->baseType) : nullptr;
    }
    if (f == nullptr) return Err(prefix + key, info.name + " has no such field");
    void* levelObj = obj;
    if (info.isComponent && level->fromComponent) {
      // Components: `obj` is the component; each level wants its own exact-type pointer.
      levelObj = level->fromComponent(static_cast<Component*>(obj));
      if (levelObj == nullptr)
        return Err(prefix + key, "internal: " + level->name + " is not a base of " + info.name);
    }
    if (auto e = Read(f->type, f->address(levelObj), it.value(), prefix + key)) return e;
  }
  return std::nullopt;
}

std::optional<FieldError> ValueReader::ReadHandle(const ValueOps& ops, void* addr, const json& v,
                                                  const std::string& field) {
  if (v.is_null()) {
    ops.setHandle(addr, nullptr);
    return std::nullopt;
  }
  std::string path, componentName;
  GameObject* target = nullptr;
  if (v.is_string()) {
    path = v.get<std::string>();
  } else if (v.is_object() && v.contains("template") && v.size() == 1 && v["template"].is_string()) {
    const std::string file = v["template"].get<std::string>();
    target = loader_.LoadTemplate(file);
    if (target == nullptr)
      return Err(field, "template '" + file + "' could not be loaded: " + loader_.lastError());
    path = file;
  } else if (v.is_object() && v.contains("ref") && v["ref"].is_string()) {
    path = v["ref"].get<std::string>();
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "ref") continue;
      if (it.key() != "component" || !it.value().is_string())
        return Err(field, "a reference holds \"ref\" and optionally \"component\", got " + Describe(v));
      componentName = it.value().get<std::string>();
    }
  } else {
    return Err(field, "expected a reference (\"Root/Child\", {\"ref\": ...} or {\"template\": ...}), got " +
                          Describe(v));
  }
  if (target == nullptr) {
    RefTarget found = lookup_(path);
    if (found.object == nullptr) return Err(field, found.error);
    target = dynamic_cast<GameObject*>(found.object);
    if (target == nullptr) return Err(field, "'" + path + "' is not an object");
  }
  if (!componentName.empty()) {
    const TypeInfo* ci = engine_.types().Find(componentName);
    if (ci == nullptr || !ci->isComponent)
      return Err(field, "unknown component type '" + componentName + "'");
    // The first component that converts to the named type settles the result, even if it does not
    // fit the field.
    for (auto& c : target->components())
      if (ci->fromComponent(c.get()) != nullptr) {
        if (!ops.setHandle(addr, c.get())) return Err(field, componentName + " does not fit this field");
        return std::nullopt;
      }
    return Err(field, "'" + path + "' has no " + componentName);
  }
  // Without a component name the object itself is offered first, then its components in order; the
  // first that fits is used. Name the component when several could fit.
  if (ops.setHandle(addr, target)) return std::nullopt;
  for (auto& c : target->components())
    if (ops.setHandle(addr, c.get())) return std::nullopt;
  return Err(field, "'" + path + "' has no component of the type this field holds");
}

// For a registered enum an integer must equal one of the listed values, so a combination of flags
// is refused unless it is listed itself. An enum without registered names takes an integer
// unchecked, while a string for it falls through to the last error.
std::optional<FieldError> ValueReader::ReadEnum(std::type_index type, const ValueOps& ops, void* addr,
                                                const json& v, const std::string& field) {
  const EnumInfo* names = engine_.types().FindEnum(type);
  if (v.is_number_integer()) {
    const long long n = v.get<long long>();
    if (names != nullptr) {
      bool known = false;
      for (auto& [name, value] : names->values) known = known || value == n;
      if (!known) return Err(field, "no " + names->name + " has the value " + v.dump());
    }
    ops.setEnum(addr, n);
    return std::nullopt;
  }
  if (v.is_string() && names != nullptr) {
    const std::string s = v.get<std::string>();
    std::string all;
    for (auto& [name, value] : names->values) {
      if (name == s) {
        ops.setEnum(addr, value);
        return std::nullopt;
      }
      all += (all.empty() ? "" : ", ") + name;
    }
    return Err(field, "unknown " + names->name + " '" + s + "' (one of " + all + ")");
  }
  return Err(field, std::string(names != nullptr ? "expected a name or an integer" : "expected an integer") +
                        ", got " + Describe(v));
}

}  // namespace ls
