/*
 * Turns a scene's JSON into a work list of sprite values and skeleton paths, then requests them a
 * slice at a time. Begin fills the list and rewinds the cursor; Step moves that cursor on and
 * hands each item to the asset loader or the skeletal system. An item whose system is absent is
 * passed over and still counts as done.
 */
#include "game/scene_prefetch.hpp"

#include <chrono>
#include <set>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/skeletal/skeletal_system.hpp"

namespace ls::game {

namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool IsImage(const std::string& s) { return EndsWith(s, ".svg") || EndsWith(s, ".png"); }
bool IsSkeleton(const std::string& s) { return s.rfind("skeletons/", 0) == 0 && EndsWith(s, ".json"); }

// Every sprite value and skeleton path in a scene file, each once, in the file's order.
void Collect(const nlohmann::json& v, std::set<std::string>& seen, std::vector<nlohmann::json>& out) {
  auto add = [&](nlohmann::json item) {
    // The serialised text is the key for duplicates, so a bare string and an object naming the
    // same image count as two items.
    if (seen.insert(item.dump()).second) out.push_back(std::move(item));
  };
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (IsImage(s)) add(v);
    if (IsSkeleton(s)) add(nlohmann::json{{"skeleton", s}});
    return;
  }
  if (v.is_object()) {
    // An object with an image asset is kept whole so its other fields reach the resolver;
    // returning here stops the inner string from being listed again on its own.
    if (auto a = v.find("asset"); a != v.end() && a->is_string() && IsImage(a->get<std::string>())) {
      add(v);
      return;
    }
    for (const auto& [key, child] : v.items()) Collect(child, seen, out);
    return;
  }
  if (v.is_array())
    for (const auto& child : v) Collect(child, seen, out);
}

}  // namespace

bool ScenePrefetch::Begin(Engine& engine, const std::string& sceneName) {
  engine_ = &engine;
  // Emptied before any early return, so after a failed Begin the next Step has nothing to do and
  // reports true.
  items_.clear();
  next_ = 0;
  AssetLoader* loader = engine.GetSystem<AssetLoader>();
  if (loader == nullptr) return false;
  const std::string file = loader->SceneFile(sceneName);
  if (file.empty()) {
    engine.log().Warning("Prefetch: no scene named '" + sceneName + "'");
    return false;
  }
  nlohmann::json doc;
  std::string error;
  if (!loader->ReadJson(file, doc, error)) {
    engine.log().Warning("Prefetch: " + error);
    return false;
  }
  std::set<std::string> seen;
  Collect(doc, seen, items_);
  return true;
}

bool ScenePrefetch::Step(double budgetSeconds) {
  if (engine_ == nullptr) return true;
  using Steady = std::chrono::steady_clock;
  // A negative budget becomes zero. The clock is read only after an item has been handled, so even
  // then one item goes through.
  const auto until = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                         std::chrono::duration<double>(std::max(0.0, budgetSeconds)));
  AssetLoader* loader = engine_->GetSystem<AssetLoader>();
  SkeletalSystem* skel = engine_->GetSystem<SkeletalSystem>();
  while (next_ < items_.size()) {
    // The cursor moves on before the request, so an item that fails to resolve is not tried again.
    const nlohmann::json& item = items_[next_++];
    if (item.is_object() && item.contains("skeleton")) {
      if (skel != nullptr) skel->Prefetch(item["skeleton"].get<std::string>());
    } else if (loader != nullptr) {
      // Resolved exactly as the scene's build will, so the build finds it in the loader's cache.
      // A bad value is reported when the scene loads; here it is only skipped.
      SpritePtr out;
      std::string error;
      loader->ResolveAsset(typeid(SpritePtr), item, &out, error);
    }
    if (Steady::now() >= until) break;
  }
  return next_ >= items_.size();
}

}  // namespace ls::game
