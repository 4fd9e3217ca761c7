// SceneBuilder: turns one parsed scene or template file into objects (the format is in
// docs/scene-format.md). It works in two passes so references may point forwards: first every
// object, transform and component is created (top objects held inactive so nothing wakes), then
// every component's fields are set and references resolved. Any error stops the build, destroys
// what was built and reports "<file>: <object path>: <what>".
// Used by AssetLoader; not meant for direct use.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/value_reader.hpp"

namespace ls {

class Component;
class GameObject;
class Transform;
struct TypeInfo;

class SceneBuilder {
 public:
  SceneBuilder(Engine& engine, AssetLoader& loader, std::string displayName)
      : engine_(engine), loader_(loader), display_(std::move(displayName)) {}

  // Builds the file's top objects under `parent` (null: roots of the active scene).
  // `expectOne`: a template file, which must hold exactly one top object.
  bool Build(const nlohmann::json& doc, Transform* parent, bool expectOne, std::vector<GameObject*>& tops,
             std::string& error);

 private:
  struct Pending {
    const nlohmann::json* node = nullptr;
    Component* component = nullptr;
    const TypeInfo* info = nullptr;
    std::string path;
  };
  std::optional<std::string> CreateNode(const nlohmann::json& node, Transform* parent,
                                        const std::string& parentPath, size_t index, bool top);
  std::optional<std::string> CreateComponents(GameObject& obj, const nlohmann::json& list,
                                              const std::string& path);
  RefTarget Lookup(const std::string& path) const;
  std::string At(const std::string& path, const std::string& what) const;
  void Rollback();

  Engine& engine_;
  AssetLoader& loader_;
  std::string display_;
  bool holdInactive_ = true;
  std::vector<GameObject*> tops_;
  std::vector<std::pair<GameObject*, bool>> restoreActive_;
  std::vector<Pending> pending_;
};

}  // namespace ls
