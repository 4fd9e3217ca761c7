// ValueReader: writes one JSON value into a field whose C++ type is known only by its type_index,
// using the TypeRegistry (nested structs, handle and enum writers, enum names), the vector
// operations of FieldInfo and the AssetLoader's asset resolvers. It never throws: a value of the
// wrong shape gives a FieldError naming the field path inside the component ("steps[1].speed")
// and what was expected ("expected an integer, got \"x\"").
// Object references are resolved through the ObjectLookup the scene builder passes in.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>

namespace ls {

class Engine;
class AssetLoader;
class Object;
struct TypeInfo;
struct ValueOps;

struct FieldError {
  std::string field;    // path inside the component or struct: "car", "steps[1].duration"
  std::string message;  // "expected an integer, got \"x\""
};

// Finds the object a reference names, or explains why not.
struct RefTarget {
  Object* object = nullptr;  // the GameObject named by the path
  std::string error;
};
using ObjectLookup = std::function<RefTarget(const std::string& path)>;

class ValueReader {
 public:
  ValueReader(Engine& engine, AssetLoader& loader, ObjectLookup lookup)
      : engine_(engine), loader_(loader), lookup_(std::move(lookup)) {}

  // Writes `v` into the value of type `type` at `addr`; `field` names it in errors.
  std::optional<FieldError> Read(std::type_index type, void* addr, const nlohmann::json& v,
                                 const std::string& field);
  // Sets the listed fields of a registered type (and its bases) from a JSON object. Keys in
  // `reserved` are skipped; any other key that is not a field is an error.
  std::optional<FieldError> ReadFields(const TypeInfo& info, void* obj, const nlohmann::json& fields,
                                       const std::string& prefix,
                                       std::initializer_list<const char*> reserved = {});
  // A short rendering of a JSON value for messages.
  static std::string Describe(const nlohmann::json& v);

 private:
  std::optional<FieldError> ReadHandle(const ValueOps& ops, void* addr, const nlohmann::json& v,
                                       const std::string& field);
  std::optional<FieldError> ReadEnum(std::type_index type, const ValueOps& ops, void* addr,
                                     const nlohmann::json& v, const std::string& field);

  Engine& engine_;
  AssetLoader& loader_;
  ObjectLookup lookup_;
};

}  // namespace ls
