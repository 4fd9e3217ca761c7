/*
 * Builds live objects from a parsed JSON file in two passes. Build checks the top of the file,
 * then CreateNode walks the object tree depth first while CreateComponents queues each new
 * component in pending_. Only when the whole tree exists does a ValueReader fill the queued
 * fields, calling back into Lookup for references. An error once creation has begun makes Build
 * call Rollback. The member lists are not cleared after success, so each builder serves one Build
 * call.
 */
#include "engine/assets/scene_builder.hpp"

#include "engine/assets/asset_loader.hpp"
#include "engine/core/engine.hpp"

namespace ls {

using nlohmann::json;

namespace {

bool IsComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

const char* const kObjectKeys[] = {"name",     "active",   "tag",   "layer",      "transform",
                                   "position", "rotation", "scale", "components", "children"};

bool IsObjectKey(const std::string& key) {
  for (const char* k : kObjectKeys)
    if (key == k) return true;
  return false;
}

}  // namespace

// With an empty path the middle part is dropped: At("Car/Wheel", "unknown key 'x'") ends in
// "Car/Wheel: unknown key 'x'", while At("", ...) has just the file name and the message.
std::string SceneBuilder::At(const std::string& path, const std::string& what) const {
  return display_ + ": " + (path.empty() ? std::string() : path + ": ") + what;
}

// `tops` is written only on success, so on failure the caller's list is unchanged. `doc` must stay
// alive and unmodified during the call, because pending_ keeps pointers into it.
bool SceneBuilder::Build(const json& doc, Transform* parent, bool expectOne, std::vector<GameObject*>& tops,
                         std::string& error) {
  if (!doc.is_object()) {
    error = At("", "expected an object with \"objects\" at the top of the file");
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && !IsComment(it.key())) {
      error = At("", "unknown key '" + it.key() + "' (a file holds \"objects\")");
      return false;
    }
  if (!doc.contains("objects") || !doc["objects"].is_array()) {
    error = At("", "\"objects\" must be a list of objects");
    return false;
  }
  const json& objects = doc["objects"];
  if (expectOne && objects.size() != 1) {
    error = At("", "a template file holds exactly one object, found " + std::to_string(objects.size()));
    return false;
  }
  // Under an inactive holder nothing can wake anyway; elsewhere the tops wait inactive.
  holdInactive_ = parent == nullptr || parent->gameObject().activeInHierarchy();
  for (size_t i = 0; i < objects.size(); ++i)
    if (auto e = CreateNode(objects[i], parent, "", i, true)) {
      error = *e;
      Rollback();
      return false;
    }
  ValueReader reader(engine_, loader_, [this](const std::string& p) { return Lookup(p); });
  // "type" and "enabled" were already used by CreateComponents and are not fields, so the reader
  // skips them.
  for (const Pending& p : pending_)
    if (auto e = reader.ReadFields(*p.info, p.component, *p.node, "", {"type", "enabled"})) {
      error = At(p.path, "field '" + e->field + "': " + e->message);
      Rollback();
      return false;
    }
  // Everything is in place: now the objects wake, each top's tree as one.
  for (auto& [obj, active] : restoreActive_) obj->SetActive(active);
  tops = tops_;
  return true;
}

// Creates one object, then its children by recursion, and returns a finished error message or
// nullopt. A failure can leave a half-built tree behind; cleaning up is left to Build.
std::optional<std::string> SceneBuilder::CreateNode(const json& node, Transform* parent,
                                                    const std::string& parentPath, size_t index, bool top) {
  // Until the name is known to be valid, messages point to the node by its zero-based position,
  // such as "object 0" or "Car: child 2".
  const std::string slot = parentPath.empty() ? "object " + std::to_string(index)
                                              : parentPath + ": child " + std::to_string(index);
  if (!node.is_object()) return At("", slot + ": expected an object, got " + ValueReader::Describe(node));
  if (!node.contains("name") || !node["name"].is_string() || node["name"].get<std::string>().empty())
    return At("", slot + ": every object needs a \"name\"");
  const std::string name = node["name"].get<std::string>();
  // Lookup splits paths at '/', so an object with one in its name could not be found.
  if (name.find('/') != std::string::npos) return At("", slot + ": the name '" + name + "' may not hold '/'");
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  // Checked before CreateObject, so a misspelt key is reported instead of being ignored and no
  // object has been made for it.
  for (auto it = node.begin(); it != node.end(); ++it)
    if (!IsObjectKey(it.key()) && !IsComment(it.key())) return At(path, "unknown key '" + it.key() + "'");

  bool active = true;
  if (node.contains("active")) {
    if (!node["active"].is_boolean()) return At(path, "field 'active': expected true or false");
    active = node["active"].get<bool>();
  }
  GameObject& obj = engine_.CreateObject(name, parent);
  if (top) {
    // Recorded before anything else can fail, since Rollback destroys just the objects in tops_.
    tops_.push_back(&obj);
    if (holdInactive_) {
      obj.SetActive(false);
      // The state the file asks for is kept aside; Build applies it after all the fields are set.
      restoreActive_.emplace_back(&obj, active);
    } else {
      obj.SetActive(active);
    }
  } else {
    // A child can take its own state at once: the top above it is inactive or sits under an
    // inactive parent.
    obj.SetActive(active);
  }
  if (node.contains("tag")) {
    if (!node["tag"].is_string()) return At(path, "field 'tag': expected a string");
    obj.tag = node["tag"].get<std::string>();
  }
  if (node.contains("layer")) {
    if (!node["layer"].is_number_integer()) return At(path, "field 'layer': expected an integer");
    obj.layer = node["layer"].get<int>();
  }
  if (node.contains("transform")) {
    const json& t = node["transform"];
    if (!t.is_object() || !t.contains("type") || !t["type"].is_string())
      return At(path, "field 'transform': expected {\"type\": ...}");
    const auto* reader = loader_.FindTransformType(t["type"].get<std::string>());
    if (reader == nullptr)
      return At(path, "field 'transform': unknown transform type '" + t["type"].get<std::string>() + "'");
    std::string error;
    bool ok = false;
    // An exception is turned into an ordinary error so that Build still gets to roll back.
    try {
      ok = (*reader)(obj, t, error);
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (!ok) return At(path, "field 'transform': " + (error.empty() ? std::string("cannot be read") : error));
  }
  ValueReader plain(engine_, loader_, [](const std::string&) {
    return RefTarget{nullptr, "no references here"};
  });
  // Fetched only after the transform reader has run, so the values below go to the transform the
  // object has by then.
  Transform& tr = obj.transform();
  Vec3 v;
  if (node.contains("position")) {
    v = tr.localPosition();
    if (auto e = plain.Read(typeid(Vec3), &v, node["position"], "position"))
      return At(path, "field 'position': " + e->message);
    tr.set_localPosition(v);
  }
  if (node.contains("rotation")) {
    v = {};
    const json& r = node["rotation"];
    // A bare number is the z angle, the only one that turns the plane.
    const json value = r.is_number() ? json::array({0, 0, r}) : r;
    if (auto e = plain.Read(typeid(Vec3), &v, value, "rotation"))
      return At(path, "field 'rotation': " + e->message);
    tr.set_localEulerAngles(v);
  }
  if (node.contains("scale")) {
    v = Vec3::One();
    const json& s = node["scale"];
    const json value = s.is_number() ? json::array({s, s, 1}) : s;
    if (auto e = plain.Read(typeid(Vec3), &v, value, "scale"))
      return At(path, "field 'scale': " + e->message);
    // The reader fills a missing z with 0, which would flatten the object; with this line [2, 3]
    // becomes (2, 3, 1).
    if (value.is_array() && value.size() == 2) v.z = 1.0f;
    tr.set_localScale(v);
  }
  if (node.contains("components"))
    if (auto e = CreateComponents(obj, node["components"], path)) return e;
  if (node.contains("children")) {
    const json& kids = node["children"];
    if (!kids.is_array()) return At(path, "field 'children': expected a list of objects");
    for (size_t i = 0; i < kids.size(); ++i)
      if (auto e = CreateNode(kids[i], &obj.transform(), path, i, false)) return e;
  }
  return std::nullopt;
}

// Only "type" and "enabled" are read here; all other keys, misspelt ones included, wait for
// ReadFields in the second pass.
std::optional<std::string> SceneBuilder::CreateComponents(GameObject& obj, const json& list,
                                                          const std::string& path) {
  if (!list.is_array()) return At(path, "field 'components': expected a list");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      return At(path, "component " + std::to_string(i) + ": expected {\"type\": ..., fields...}");
    const std::string typeName = c["type"].get<std::string>();
    const TypeInfo* info = engine_.types().Find(typeName);
    if (info == nullptr || !info->isComponent) return At(path, "unknown component type '" + typeName + "'");
    if (!info->create)
      return At(path, "component type '" + typeName + "' cannot be created (it is abstract)");
    std::unique_ptr<Component> made = info->create();
    if (dynamic_cast<Transform*>(made.get()) != nullptr)
      return At(path, "'" + typeName + "' is a transform; give it as \"transform\": {\"type\": ...}");
    // Set before AddComponent, so the component already has the enabled state from the file when
    // it is attached.
    if (c.contains("enabled")) {
      if (!c["enabled"].is_boolean()) return At(path, "field 'enabled': expected true or false");
      made->set_enabled(c["enabled"].get<bool>());
    }
    Component& added = obj.AddComponent(std::move(made));
    // `c` lies inside the document passed to Build and `added` belongs to the object, so the queue
    // owns neither.
    pending_.push_back({&c, &added, info, path});
  }
  return std::nullopt;
}

// "Car/Wheel/Hub" looks for a top named "Car" in this file and then for "Wheel/Hub" below it;
// "/Car/Wheel/Hub" starts from the engine's root objects instead. With duplicate root names the
// first match is used, and later ones are not tried even if the rest of the path is missing there.
RefTarget SceneBuilder::Lookup(const std::string& path) const {
  if (path.empty() || path == "/") return {nullptr, "empty reference"};
  const bool live = path[0] == '/';
  const std::string p = live ? path.substr(1) : path;
  const size_t slash = p.find('/');
  const std::string first = p.substr(0, slash);
  // Without a slash, npos + 1 would wrap to 0 and give the whole path again, hence the test.
  const std::string rest = slash == std::string::npos ? std::string() : p.substr(slash + 1);
  GameObject* root = nullptr;
  if (live) {
    for (GameObject* o : engine_.AllRootObjects())
      if (!o->IsDestroyPending() && o->name == first) {
        root = o;
        break;
      }
  } else {
    for (GameObject* o : tops_)
      if (o->name == first) {
        root = o;
        break;
      }
  }
  GameObject* found = root;
  if (root != nullptr && !rest.empty()) {
    Transform* t = root->transform().Find(rest);
    found = t != nullptr ? &t->gameObject() : nullptr;
  }
  if (found == nullptr)
    return {nullptr, live ? "no live object at '" + path + "'" : "no object at '" + path + "' in this file"};
  return {found, ""};
}

void SceneBuilder::Rollback() {
  // Nothing here has woken; destroying at once leaves no trace of the failed file.
  for (GameObject* o : tops_) engine_.Destroy(*o);
  engine_.FlushDestroys();
  tops_.clear();
  restoreActive_.clear();
  pending_.clear();
}

}  // namespace ls
