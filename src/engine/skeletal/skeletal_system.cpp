/*
 * Runs the per-frame update of the registered skeleton components and hands out their shared
 * skeleton data and textures. A load goes through the cache, then the list of known failures, then
 * a read begun by Prefetch, and reads the file on the calling thread if none of these has an
 * answer. Results enter the cache in LoadData or AddData, so the background job never touches the
 * maps.
 */
#include "engine/skeletal/skeletal_system.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/skeletal/skeleton_json.hpp"

namespace ls {

SkeletalSystem::SkeletalSystem(Engine& engine, std::string assetsRoot)
    : engine_(engine), assetsRoot_(std::move(assetsRoot)) {}

SkeletalSystem& SkeletalSystem::Install(Engine& engine, std::string assetsRoot) {
  // A second call returns the system already installed and ignores its assetsRoot argument.
  if (SkeletalSystem* s = engine.GetSystem<SkeletalSystem>()) return *s;
  return engine.AddSystem(std::make_unique<SkeletalSystem>(engine, std::move(assetsRoot)),
                          {Phase::Animation});
}

void SkeletalSystem::Tick(Phase phase) {
  if (phase != Phase::Animation) return;
  // Handles: a handler may enable, disable or (through a scene load) destroy components.
  std::vector<Handle<SkeletonAnimation>>& now = ticking_;
  // The list is copied before any component runs, because a handler that registers or unregisters
  // one would otherwise change components_ in mid-loop. A component enabled during this pass first
  // updates on the next tick.
  now.clear();
  for (SkeletonAnimation* c : components_) now.emplace_back(c);
  const float dt = engine_.time().deltaTime();
  for (const Handle<SkeletonAnimation>& h : now) {
    SkeletonAnimation* c = h.Get();
    if (c == nullptr || c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
    c->Update(dt);
  }
}

void SkeletalSystem::Prefetch(const std::string& assetPath) {
#if defined(__EMSCRIPTEN__)
  // The browser build has no threads: a skeleton is read when it is first loaded.
  (void)assetPath;
  return;
#else
  // A path that is cached, known to fail or already being read needs no second job.
  if (cache_.count(assetPath) != 0 || failed_.count(assetPath) != 0 || reading_.count(assetPath) != 0) return;
  const std::filesystem::path p(assetPath);
  const std::string full = p.is_absolute() ? assetPath : (std::filesystem::path(assetsRoot_) / p).string();
  // The job captures the full path by value and keeps its error text in the result, so a failed
  // prefetch stays silent until LoadData takes it.
  auto job = std::make_shared<OnceJob<Read>>([full] {
    Read r;
    r.data = LoadSkeletonData(full, r.error);
    return r;
  });
  reading_[assetPath] = job;
  if (reader_ == nullptr) reader_ = std::make_unique<JobThread>("ls-skeletons");
  reader_->Queue(job);
#endif
}

std::shared_ptr<const SkeletonData> SkeletalSystem::LoadData(const std::string& assetPath) {
  if (auto it = cache_.find(assetPath); it != cache_.end()) return it->second;
  if (failed_.count(assetPath) != 0) return nullptr;
  const std::filesystem::path p(assetPath);
  const std::string full = p.is_absolute() ? assetPath : (std::filesystem::path(assetsRoot_) / p).string();
  std::string error;
  std::shared_ptr<const SkeletonData> data;
  if (auto it = reading_.find(assetPath); it != reading_.end()) {
    // Take hands over the job's result, so the entry is erased and later calls are answered by
    // cache_ or failed_.
    Read r = it->second->Take();
    reading_.erase(it);
    data = std::move(r.data);
    error = std::move(r.error);
  } else {
    data = LoadSkeletonData(full, error);
  }
  if (!data) {
    engine_.log().Error(error);
    failed_.insert(assetPath);
    return nullptr;
  }
  cache_[assetPath] = data;
  return data;
}

void SkeletalSystem::AddData(const std::string& assetPath, std::shared_ptr<const SkeletonData> data) {
  // Forgetting an earlier failure lets a path that could not be loaded work from now on.
  failed_.erase(assetPath);
  cache_[assetPath] = std::move(data);
}

void SkeletalSystem::ClearCache() {
  // Skeletons built earlier keep their data through their own shared_ptr; paths that failed get a
  // fresh attempt.
  cache_.clear();
  reading_.clear();
  failed_.clear();
}

const Texture* SkeletalSystem::ResolveTexture(const std::string& path) {
  // A missing texture is looked up again on each call; the set silences just the repeated warning.
  const Texture* t = textureResolver ? textureResolver(path) : nullptr;
  if (t == nullptr && textureResolver && missingTextures_.insert(path).second)
    engine_.log().Warning("Skeleton: no texture for sprite '" + path + "'");
  return t;
}

void SkeletalSystem::Register(SkeletonAnimation* c) {
  if (std::find(components_.begin(), components_.end(), c) == components_.end()) components_.push_back(c);
}

void SkeletalSystem::Unregister(SkeletonAnimation* c) {
  components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
}

}  // namespace ls
