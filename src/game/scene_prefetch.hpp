// ScenePrefetch: reads ahead what a scene will load while the scene before it runs, so loading it
// rasterises and parses nothing big in one frame. Every sprite the scene's file names (a string or
// {"asset": ...} naming an .svg or .png) is resolved as the loader will resolve it, which requests
// it from the render system (sized now, its pixels made on a worker thread and turned into
// textures in the frames' spare time: RenderSystem::RequestSprite); every skeleton it names
// ("skeletons/....json") starts being read on a background thread (SkeletalSystem::Prefetch).
// Nothing here touches the game's state or its random numbers, so a run plays the same with it.
//   ScenePrefetch p;
//   if (p.Begin(engine, "Main")) while (!p.Step(0.002)) co_await NextFrame();
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ls {
class Engine;
}

namespace ls::game {

class ScenePrefetch {
 public:
  // Lists what the scene's file names; false (with a warning logged) for an unknown scene or an
  // unreadable file.
  bool Begin(Engine& engine, const std::string& sceneName);
  // Requests what is listed until `budgetSeconds` of wall time are spent (one item at least);
  // true once everything is requested.
  bool Step(double budgetSeconds);
  size_t remaining() const { return items_.size() - next_; }

 private:
  Engine* engine_ = nullptr;
  std::vector<nlohmann::json> items_;  // sprite values as written, or {"skeleton": path}
  size_t next_ = 0;
};

}  // namespace ls::game
