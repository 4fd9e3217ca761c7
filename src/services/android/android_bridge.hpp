// AndroidBridge: the desktop's stand-in for the engine's Java bridge. Simulated Java classes are
// registered by their full class name; the game reaches them exactly as on a phone: create an
// object of a class, call a static method, read a static field, call a method on an object. Every
// call is traced as `android` (class, method, arguments, result kind). A call the class does not
// know is logged as an error naming class and method (on a phone it would throw) and answers
// nothing. Java values are carried in JValue; objects are shared handles (JObject).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine_system.hpp"

namespace ls {
class Engine;
}

namespace ls::android {

class JavaObject;
using JObject = std::shared_ptr<JavaObject>;
using JValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                            std::vector<int64_t>, std::vector<int32_t>, JObject>;
using JArgs = std::vector<JValue>;
nlohmann::json JValueToJson(const JValue& v);

// What a simulated call answers: a value, or the Java exception it would raise.
struct JResult {
  JValue value;
  std::string exception;  // empty: no exception
  bool known = true;      // false: no such method / field
  static JResult Unknown() {
    JResult r;
    r.known = false;
    return r;
  }
  static JResult Throw(std::string what) {
    JResult r;
    r.exception = std::move(what);
    return r;
  }
};

class JavaObject {
 public:
  virtual ~JavaObject() = default;
  virtual std::string className() const = 0;
  virtual JResult Call(const std::string& method, const JArgs& args) = 0;
};

class JavaClass {
 public:
  virtual ~JavaClass() = default;
  virtual JResult New(const JArgs& /*args*/) { return JResult::Unknown(); }
  virtual JResult CallStatic(const std::string& /*method*/, const JArgs& /*args*/) {
    return JResult::Unknown();
  }
  virtual JResult GetStatic(const std::string& /*field*/) { return JResult::Unknown(); }
};

class AndroidBridge : public EngineSystem {
 public:
  explicit AndroidBridge(Engine& engine) : engine_(engine) {}
  void Tick(Phase) override {}

  void RegisterClass(const std::string& name, std::unique_ptr<JavaClass> cls);
  bool HasClass(const std::string& name) const { return classes_.count(name) != 0; }
  JavaClass* FindClass(const std::string& name) const;

  // Null (logged) when the class or its constructor is unknown.
  JObject NewObject(const std::string& className, const JArgs& args = {});
  JValue CallStatic(const std::string& className, const std::string& method, const JArgs& args = {});
  JValue GetStatic(const std::string& className, const std::string& field);
  JValue Call(const JObject& obj, const std::string& method, const JArgs& args = {});

  template <class T>
  static T* As(const JValue& v) {
    if (auto* o = std::get_if<JObject>(&v)) return dynamic_cast<T*>(o->get());
    return nullptr;
  }
  Engine& engine() const { return engine_; }

 private:
  JValue Finish(const std::string& cls, const std::string& op, const std::string& name, const JArgs& args,
                JResult r);
  Engine& engine_;
  std::map<std::string, std::unique_ptr<JavaClass>> classes_;
};

}  // namespace ls::android
