// SkeletalSystem: the skeletal animation phase of the frame (after tweens, before late update)
// and the shared services of the skeleton components: the cache of loaded SkeletonData by asset
// path, and the texture resolver that sprite attachments draw with.
// Each frame, for every active and enabled SkeletonAnimation / SkeletonGraphic:
//   state.Update(Time.deltaTime × timeScale), state.Apply(skeleton) (also when timeScale is 0),
//   skeleton.UpdateWorldTransform().
// Inactive objects are frozen and fire no events. Install once per engine:
//   SkeletalSystem::Install(engine, assetsDir);
//   system.textureResolver = [render, assetsDir](const std::string& path) {
//     return render->textures().Load(assetsDir + "/" + path).get();  // the cache keeps it alive
//   };
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/once_job.hpp"
#include "engine/skeletal/skeleton_data.hpp"
#include "engine/skeletal/skeleton_renderer.hpp"

namespace ls {

class Engine;
class SkeletonAnimation;

class SkeletalSystem final : public EngineSystem {
 public:
  SkeletalSystem(Engine& engine, std::string assetsRoot);
  static SkeletalSystem& Install(Engine& engine, std::string assetsRoot);

  void Tick(Phase phase) override;

  // The data of an asset path (relative to the assets folder, or absolute), loaded once. On a
  // load failure the error is logged (once per path) and null returned.
  std::shared_ptr<const SkeletonData> LoadData(const std::string& assetPath);
  // Starts reading an asset on a background thread, so a later LoadData finds it read (or waits
  // for the read in hand, or reads it itself when the thread has not come to it yet). Vehicle
  // skeletons are large files: a scene prefetches what it will show while the one before runs.
  void Prefetch(const std::string& assetPath);
  // Puts data under a path as if it had been loaded from there (tools and tests).
  void AddData(const std::string& assetPath, std::shared_ptr<const SkeletonData> data);
  void ClearCache();
  const std::string& assetsRoot() const { return assetsRoot_; }

  // Texture lookup for sprite attachments; until it is set sprites are not drawn (shapes are).
  TextureResolver textureResolver;
  // The resolver, logging each path that does not resolve once.
  const Texture* ResolveTexture(const std::string& path);
  // ResolveTexture as a resolver the renderer can take.
  const TextureResolver& loggingResolver() const { return loggingResolver_; }

  // Components register while enabled (OnEnable / OnDisable).
  void Register(SkeletonAnimation* c);
  void Unregister(SkeletonAnimation* c);
  size_t componentCount() const { return components_.size(); }

 private:
  Engine& engine_;
  std::string assetsRoot_;
  std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache_;
  struct Read {
    std::shared_ptr<const SkeletonData> data;
    std::string error;
  };
  std::unordered_map<std::string, std::shared_ptr<OnceJob<Read>>> reading_;
  std::unique_ptr<JobThread> reader_;  // declared after reading_: it stops before they go
  std::unordered_set<std::string> failed_;
  std::unordered_set<std::string> missingTextures_;
  std::vector<SkeletonAnimation*> components_;
  std::vector<Handle<SkeletonAnimation>> ticking_;  // Tick's list of this frame (buffer kept)
  TextureResolver loggingResolver_ = [this](const std::string& path) { return ResolveTexture(path); };
};

}  // namespace ls
