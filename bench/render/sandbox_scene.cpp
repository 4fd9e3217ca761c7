/*
 * Prepares an engine for the sandbox scene, loads it, and tallies what it holds. The systems,
 * content and game types go in before the load, and the counts are a snapshot taken at the time of
 * the call.
 */
#include "sandbox_scene.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/skeletal/skeletal_system.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/content.hpp"
#include "game/install.hpp"

namespace ls {

bool LoadSandbox(Engine& engine, const std::string& assetsDir) {
  // The UI system owns the fonts and the texture factory the labels draw with.
  if (engine.GetSystem<UiSystem>() == nullptr)
    engine.AddSystem(std::make_unique<UiSystem>(engine), {Phase::Events});
  SkeletalSystem::Install(engine, assetsDir);
  game::InstallContent(engine, assetsDir);
  game::RegisterGameTypes(engine);  // the camera's MatchWidth
  if (!engine.scenes().LoadSceneNow("sandbox")) return false;
  // A load that succeeds but leaves the active scene without root objects also counts as a
  // failure.
  return !engine.RootObjects(engine.scenes().active().id).empty();
}

SandboxCounts CountSandbox(Engine& engine) {
  SandboxCounts n;
  // Walks the roots of the whole engine, whereas the check after loading looks at the active scene
  // alone.
  for (GameObject* root : engine.AllRootObjects()) {
    for (auto* s : root->GetComponentsInChildren<SkeletonAnimation>())
      n.bones += static_cast<int>(s->Skeleton().bones().size());
    for (auto* p : root->GetComponentsInChildren<ParticleSystem>()) n.particles += p->particleCount();
    n.widgets += static_cast<int>(root->GetComponentsInChildren<Graphic>().size());
  }
  return n;
}

}  // namespace ls
