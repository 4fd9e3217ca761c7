/*
 * Looks up simulated Java classes by name, runs the requested operation on them and passes each
 * outcome through Finish, which traces it, logs failures and reduces it to a plain JValue.
 * Failures found here, such as a missing class or a null object, are made into thrown results so
 * that they take the same path.
 */
#include "services/android/android_bridge.hpp"

#include "engine/core/engine.hpp"

namespace ls::android {

nlohmann::json JValueToJson(const JValue& v) {
  return std::visit(
      [](const auto& x) -> nlohmann::json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, JObject>) {
          // Objects appear in the trace by class name only; a null handle becomes JSON null.
          return x ? nlohmann::json{{"object", x->className()}} : nlohmann::json(nullptr);
        } else {
          return x;
        }
      },
      v);
}

void AndroidBridge::RegisterClass(const std::string& name, std::unique_ptr<JavaClass> cls) {
  // Registering a name again destroys the earlier class, so a pointer kept from FindClass would
  // dangle.
  classes_[name] = std::move(cls);
}

JavaClass* AndroidBridge::FindClass(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

JValue AndroidBridge::Finish(const std::string& cls, const std::string& op, const std::string& name,
                             const JArgs& args, JResult r) {
  nlohmann::json a = nlohmann::json::array();
  for (const auto& v : args) a.push_back(JValueToJson(v));
  nlohmann::json ev = {{"op", op}, {"class", cls}, {"method", name}, {"args", a}};
  // Tested before the exception and the value, since an unknown result carries neither. Both
  // failure branches answer an empty JValue, so a caller can't tell them from a void call by the
  // return value alone.
  if (!r.known) {
    ev["error"] = "unknown";
    engine_.trace().Event("android", ev);
    engine_.log().Error("AndroidBridge: no " + std::string(op == "get_static" ? "field" : "method") + " '" +
                        name + "' on class '" + cls + "'");
    return {};
  }
  if (!r.exception.empty()) {
    ev["exception"] = r.exception;
    engine_.trace().Event("android", ev);
    engine_.log().Error("AndroidBridge: " + cls + "." + name + " threw " + r.exception);
    return {};
  }
  ev["result"] = JValueToJson(r.value);
  engine_.trace().Event("android", ev);
  return r.value;
}

JObject AndroidBridge::NewObject(const std::string& className, const JArgs& args) {
  JavaClass* c = FindClass(className);
  if (c == nullptr) {
    // The returned value is ignored; Finish is called for its trace and log entries.
    Finish(className, "new", "<init>", args, JResult::Throw("ClassNotFoundException"));
    return nullptr;
  }
  JValue v = Finish(className, "new", "<init>", args, c->New(args));
  // The JValue is empty after a failure and might hold another type, so get_if is used rather than
  // std::get, which would throw.
  auto* o = std::get_if<JObject>(&v);
  return o != nullptr ? *o : nullptr;
}

JValue AndroidBridge::CallStatic(const std::string& className, const std::string& method, const JArgs& args) {
  JavaClass* c = FindClass(className);
  if (c == nullptr)
    return Finish(className, "call_static", method, args, JResult::Throw("ClassNotFoundException"));
  return Finish(className, "call_static", method, args, c->CallStatic(method, args));
}

JValue AndroidBridge::GetStatic(const std::string& className, const std::string& field) {
  JavaClass* c = FindClass(className);
  if (c == nullptr)
    return Finish(className, "get_static", field, {}, JResult::Throw("ClassNotFoundException"));
  return Finish(className, "get_static", field, {}, c->GetStatic(field));
}

JValue AndroidBridge::Call(const JObject& obj, const std::string& method, const JArgs& args) {
  // Checked first because the normal path asks the object for its class name; the trace shows
  // "null" as the class instead.
  if (!obj) return Finish("null", "call", method, args, JResult::Throw("NullPointerException"));
  return Finish(obj->className(), "call", method, args, obj->Call(method, args));
}

}  // namespace ls::android
