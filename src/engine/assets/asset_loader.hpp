// AssetLoader: reads scene and template files (JSON, see docs/scene-format.md) from the asset
// root and builds objects from them, with components created by type name and fields set by name
// through the engine's TypeRegistry. References to objects inside the file, to live objects, to
// templates and to assets are resolved while building. Validation is complete before anything
// runs: a bad file gives one error naming the file, the object path and the field
// ("assets/scenes/Main.json: Level/Car: field 'matrixRow': expected an integer, got \"x\""), and
// leaves no object behind. Nothing wakes (Awake, OnEnable) until the whole file is built.
//
// Asset fields are filled by resolvers registered per C++ field type, so each module plugs in its
// own asset kind:
//   loader.RegisterAssetType<SpritePtr>([&sprites](const AssetRequest& r, std::string& error) {
//     SpritePtr s = sprites.Load(r.file);   // r.path as written, r.file under the asset root
//     if (!s) error = "not a readable SVG";
//     return s;
//   });
// A field of that type then takes "sprites/items/sponge.svg" or {"asset": "...", ...options}.
// Results are cached per value, so a sprite used a hundred times is loaded once.
//
// Templates load once per file into an inactive, DontDestroyOnLoad holder object, so their
// components never run; `engine.Instantiate(*loader.LoadTemplate("levels/Level1.json"))` makes a
// live copy. Scenes register with the SceneManager (RegisterScene / RegisterSceneFolder), so
// `engine.scenes().LoadScene("Main")` builds them.
// The loader is an engine system without a phase: `engine.GetSystem<AssetLoader>()`.
#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/handle.hpp"

namespace ls {

class Engine;
class GameObject;

struct AssetRequest {
  std::string path;               // as written in the file, relative to the asset root
  std::filesystem::path file;     // root / path
  const nlohmann::json& written;  // the whole value: the path string or {"asset": path, ...}
  Engine& engine;
};

struct LoadResult {
  bool ok = false;
  std::string error;               // "<file>: <object path>: field '<name>': <what>"
  std::vector<GameObject*> roots;  // the objects built at the top of the file
  explicit operator bool() const { return ok; }
};

class AssetLoader final : public EngineSystem {
 public:
  template <class T>
  using Resolver = std::function<T(const AssetRequest&, std::string& error)>;
  // Swaps the object's transform for a registered subclass and reads its own keys.
  using TransformReader = std::function<bool(GameObject&, const nlohmann::json& written, std::string& error)>;

  AssetLoader(Engine& engine, std::filesystem::path root);
  ~AssetLoader() override;
  static AssetLoader& Install(Engine& engine, std::filesystem::path root);
  void Tick(Phase) override {}

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path Resolve(const std::string& relative) const { return root_ / relative; }
  // How files are named in messages: "assets/<relative path>".
  static std::string DisplayName(const std::string& relative) { return "assets/" + relative; }

  // Reads a JSON file under the root; false with a message naming the file (and line) otherwise.
  bool ReadJson(const std::string& relative, nlohmann::json& out, std::string& error) const;

  template <class T>
  void RegisterAssetType(Resolver<T> resolve) {
    auto cache = std::make_shared<std::map<std::string, T>>();
    AssetType t;
    t.resolve = [resolve = std::move(resolve), cache](const AssetRequest& r, void* out, std::string& error) {
      const std::string key = r.written.dump();
      if (auto it = cache->find(key); it != cache->end()) {
        *static_cast<T*>(out) = it->second;
        return true;
      }
      T value = resolve(r, error);
      if (!error.empty()) return false;
      *static_cast<T*>(out) = value;
      cache->emplace(key, std::move(value));
      return true;
    };
    t.clear = [cache] { cache->clear(); };
    t.reset = [](void* out) { *static_cast<T*>(out) = T{}; };
    assetTypes_[typeid(T)] = std::move(t);
  }
  bool HasAssetType(std::type_index t) const { return assetTypes_.count(t) != 0; }
  // Fills the value at `out` (of type `t`) from a path string or {"asset": path, ...}; null
  // gives the type's empty value.
  bool ResolveAsset(std::type_index t, const nlohmann::json& written, void* out, std::string& error);
  void ClearAssetCaches();

  void RegisterTransformType(std::string typeName, TransformReader reader);
  const TransformReader* FindTransformType(const std::string& typeName) const;

  // Builds a scene file's objects in the active scene, now.
  LoadResult LoadSceneFile(const std::string& relative);
  // LoadScene(name) then builds the file (a failure is logged and the scene stays empty).
  void RegisterScene(const std::string& name, const std::string& relative);
  // Registers every "<folder>/<Name>.json" as scene "Name"; returns how many.
  int RegisterSceneFolder(const std::string& folder = "scenes");
  // The file registered for a scene name ("scenes/Main.json"), or "" for none.
  std::string SceneFile(const std::string& name) const;

  // The template root of a template file, loaded on first use; null (error logged and kept in
  // lastError) when the file is bad. A file holds exactly one top object.
  GameObject* LoadTemplate(const std::string& relative);
  bool HasTemplate(const std::string& relative) const { return templates_.count(relative) != 0; }
  const std::string& lastError() const { return lastError_; }

 private:
  struct AssetType {
    std::function<bool(const AssetRequest&, void*, std::string&)> resolve;
    std::function<void()> clear;
    void (*reset)(void*) = nullptr;  // null in the file: the type's empty value
  };
  LoadResult Build(const std::string& relative, GameObject* holder);
  GameObject& TemplateHolder();
  void Fail(const std::string& error);

  Engine& engine_;
  std::filesystem::path root_;
  std::unordered_map<std::type_index, AssetType> assetTypes_;
  std::map<std::string, TransformReader> transformTypes_;
  std::map<std::string, Handle<GameObject>> templates_;
  std::map<std::string, std::string> sceneFiles_;  // scene name -> file
  std::set<std::string> loading_;  // template files being built (a file may not include itself)
  Handle<GameObject> holder_;
  std::string lastError_;
};

}  // namespace ls
