/*
 * Turns JSON files under one asset root into engine objects. Scene and template loads share one
 * path: Build parses the text, then hands the document to a SceneBuilder along with this loader,
 * so asset fields can be filled through ResolveAsset. The inner steps report failure by return
 * value and error string, while LoadSceneFile and LoadTemplate pass it to Fail. Asset types have
 * to be registered before a file that uses them is built, or ResolveAsset rejects the field.
 */
#include "engine/assets/asset_loader.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/scene_builder.hpp"
#include "engine/core/engine.hpp"

namespace ls {

using nlohmann::json;

AssetLoader::AssetLoader(Engine& engine, std::filesystem::path root)
    : engine_(engine), root_(std::move(root)) {}

AssetLoader::~AssetLoader() = default;

AssetLoader& AssetLoader::Install(Engine& engine, std::filesystem::path root) {
  // One loader per engine: a later call gets the existing one back and its root argument is
  // ignored.
  if (auto* existing = engine.GetSystem<AssetLoader>()) return *existing;
  return engine.AddSystem(std::make_unique<AssetLoader>(engine, std::move(root)), {});
}

// Nothing resets lastError_ after a success, so callers must test the result of a load and not
// this text.
void AssetLoader::Fail(const std::string& error) {
  lastError_ = error;
  engine_.log().Error("Assets: " + error);
}

bool AssetLoader::ReadJson(const std::string& relative, json& out, std::string& error) const {
  const std::string name = DisplayName(relative);
  std::ifstream in(Resolve(relative), std::ios::binary);
  if (!in) {
    error = name + ": cannot open the file (" + Resolve(relative).string() + ")";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  try {
    out = json::parse(text);
  } catch (const json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    const size_t at = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    size_t line = 1, col = 1;
    for (size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    std::string reason = e.what();
    if (size_t p = reason.rfind(": "); p != std::string::npos) reason = reason.substr(p + 2);
    error = name + ": malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(col) +
            ": " + reason;
    return false;
  }
  return true;
}

bool AssetLoader::ResolveAsset(std::type_index t, const json& written, void* out, std::string& error) {
  auto it = assetTypes_.find(t);
  if (it == assetTypes_.end()) {
    error = "no asset type is registered for this field";
    return false;
  }
  if (written.is_null()) {
    // Null bypasses the resolver and its cache.
    it->second.reset(out);
    return true;
  }
  std::string path;
  if (written.is_string()) {
    path = written.get<std::string>();
  } else if (written.is_object() && written.contains("asset") && written["asset"].is_string()) {
    path = written["asset"].get<std::string>();
  } else {
    error = "expected an asset path or {\"asset\": path, ...}, got " + written.dump();
    return false;
  }
  if (path.empty()) {
    error = "empty asset path";
    return false;
  }
  const AssetRequest request{path, Resolve(path), written, engine_};
  std::string why;
  bool ok = false;
  try {
    // For types added through RegisterAssetType, failure means a non-empty error text; an empty
    // value returned without one counts as success and is cached.
    ok = it->second.resolve(request, out, why);
  } catch (const std::exception& e) {
    why = std::string("the loader failed: ") + e.what();
  }
  if (!ok) {
    if (why.empty()) why = "the loader failed";
    error = "asset '" + path + "': " + why;
    return false;
  }
  return true;
}

void AssetLoader::ClearAssetCaches() {
  for (auto& [type, t] : assetTypes_) t.clear();
}

void AssetLoader::RegisterTransformType(std::string typeName, TransformReader reader) {
  transformTypes_[std::move(typeName)] = std::move(reader);
}

const AssetLoader::TransformReader* AssetLoader::FindTransformType(const std::string& typeName) const {
  auto it = transformTypes_.find(typeName);
  return it == transformTypes_.end() ? nullptr : &it->second;
}

LoadResult AssetLoader::Build(const std::string& relative, GameObject* holder) {
  LoadResult r;
  json doc;
  if (!ReadJson(relative, doc, r.error)) return r;
  SceneBuilder builder(engine_, *this, DisplayName(relative));
  // The holder selects the mode: null builds top-level scene objects, otherwise the result goes
  // under the holder's transform.
  r.ok = builder.Build(doc, holder != nullptr ? &holder->transform() : nullptr, holder != nullptr, r.roots,
                       r.error);
  return r;
}

LoadResult AssetLoader::LoadSceneFile(const std::string& relative) {
  LoadResult r = Build(relative, nullptr);
  if (!r.ok) Fail(r.error);
  return r;
}

void AssetLoader::RegisterScene(const std::string& name, const std::string& relative) {
  sceneFiles_[name] = relative;
  // The file is first read when the scene loads, so a bad one goes unnoticed here. The callback
  // keeps a pointer to this loader, which must still exist then.
  engine_.scenes().Register(name, [this, relative](Engine&) { return LoadSceneFile(relative).ok; });
}

std::string AssetLoader::SceneFile(const std::string& name) const {
  auto it = sceneFiles_.find(name);
  return it != sceneFiles_.end() ? it->second : std::string();
}

int AssetLoader::RegisterSceneFolder(const std::string& folder) {
  std::error_code ec;
  std::vector<std::string> names;
  // If the folder can't be opened the loop runs zero times, and ec is checked afterwards.
  // Subfolders are not searched.
  for (const auto& entry : std::filesystem::directory_iterator(Resolve(folder), ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(entry.path().stem().string());
  if (ec) {
    engine_.log().Warning("Assets: no scene folder " + DisplayName(folder));
    return 0;
  }
  // Directory order is unspecified; sorting makes registration order repeatable.
  std::sort(names.begin(), names.end());
  for (const auto& n : names) RegisterScene(n, folder + "/" + n + ".json");
  return static_cast<int>(names.size());
}

GameObject& AssetLoader::TemplateHolder() {
  if (GameObject* h = holder_.Get(); h != nullptr && !h->IsDestroyPending()) return *h;
  GameObject& h = engine_.CreateObject("[Templates]");
  h.SetActive(false);  // templates never run; their copies do
  engine_.DontDestroyOnLoad(h);
  holder_ = &h;
  return h;
}

GameObject* AssetLoader::LoadTemplate(const std::string& relative) {
  if (auto it = templates_.find(relative); it != templates_.end()) {
    // A cached template whose object has since been destroyed is dropped and built again.
    if (it->second.IsAlive()) return it->second.Get();
    templates_.erase(it);
  }
  // Catches indirect cycles too: if A needs B and B needs A, the second request for A arrives
  // while A is still in loading_.
  if (loading_.count(relative) != 0) {
    Fail(DisplayName(relative) + ": the template refers to itself");
    return nullptr;
  }
  loading_.insert(relative);
  LoadResult r = Build(relative, &TemplateHolder());
  loading_.erase(relative);
  if (!r.ok) {
    Fail(r.error);
    return nullptr;
  }
  // Stored only after a successful build, so a failed file is tried again on the next call.
  templates_[relative] = r.roots.front();
  return r.roots.front();
}

}  // namespace ls
