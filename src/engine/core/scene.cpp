/*
 * Switches scenes in two stages: a request only records a name, and ProcessPending later destroys
 * the old roots, builds the new scene and tells the listeners. A second request made before that
 * replaces the first.
 */
#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"

namespace ls {

void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    engine_.log().Error("Scene: no scene named '" + name + "' is registered");
    return false;
  }
  pending_ = name;
  return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  if (!LoadScene(name)) return false;
  ProcessPending();
  return true;
}

void SceneManager::ProcessPending() {
  if (pending_.empty()) return;
  // Taken and cleared before anything else runs, so a builder or listener that requests another
  // scene queues it for the next call.
  const std::string name = std::move(pending_);
  pending_.clear();
  const SceneRef from = active_;
  for (GameObject* root : engine_.RootObjects(active_.id)) engine_.Destroy(*root);
  engine_.FlushDestroys();
  // Set before the builder runs, so active() already names the new scene while its objects are
  // created.
  active_ = {nextSceneId_++, name};
  engine_.trace().Event("scene", {{"name", name}, {"from", from.name}});
  if (!builders_[name](engine_)) engine_.log().Error("Scene: building scene '" + name + "' failed");
  // A copy, so listeners may add or remove entries while being called.
  const auto ls = listeners_;
  for (auto& [id, l] : ls) l(from, active_);
}

int SceneManager::AddChangedListener(ChangedListener l) {
  listeners_.emplace_back(nextListener_, std::move(l));
  return nextListener_++;
}

void SceneManager::RemoveChangedListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& p) { return p.first == id; }),
                   listeners_.end());
}

}  // namespace ls
