// Scenes: a scene is the set of root objects created while it was active. Loading a scene by name
// (LoadScene) happens at the end of the current frame: every root object of the active scene is
// destroyed, except those marked DontDestroyOnLoad, then the scene's builder creates the new
// objects and the active-scene-changed listeners run with the old and the new scene name.
// Builders are registered by name (code or a scene file loader).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ls {

class Engine;

struct SceneRef {
  int id = 0;
  std::string name;
};

class SceneManager {
 public:
  using Builder = std::function<bool(Engine&)>;  // false: the scene could not be built
  using ChangedListener = std::function<void(const SceneRef& from, const SceneRef& to)>;
  static constexpr int kDontDestroyOnLoad = -1;

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(std::string name, Builder builder);
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }
  // Deferred to the end of the frame. False when no such scene is registered (logged).
  bool LoadScene(const std::string& name);
  // Immediate load (start-up and tests).
  bool LoadSceneNow(const std::string& name);
  const SceneRef& active() const { return active_; }
  int AddChangedListener(ChangedListener l);
  void RemoveChangedListener(int id);

  // Called by the Engine at the end of a frame.
  void ProcessPending();
  bool HasPending() const { return !pending_.empty(); }

 private:
  Engine& engine_;
  std::map<std::string, Builder> builders_;
  std::vector<std::pair<int, ChangedListener>> listeners_;
  int nextListener_ = 1;
  SceneRef active_{0, ""};
  int nextSceneId_ = 1;
  std::string pending_;
};

}  // namespace ls
