// Engine: the runtime context one game runs in. It owns the objects of every scene, the clocks,
// the routine scheduler, the seeded random generator, the log, the trace, the type registry and
// the plug-in systems, and runs one frame at a time (Frame). Nothing in the engine is global: a
// component reaches it through engine(). Two engines may live side by side (tests do).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/type_registry.hpp"

namespace ls {

class Engine {
 public:
  explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>(), uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return scenes_; }
  TypeRegistry& types() { return types_; }
  ObjectRegistry& registry() { return registry_; }

  // --- objects -------------------------------------------------------------------------------
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Deep copy of a template tree with its components; Handles into the tree point at the copy.
  // The copy's root is named after the template with "(Clone)" appended.
  // The copy is active when the template is; Awake runs for active objects before this returns.
  GameObject& Instantiate(const GameObject& tmpl, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& tmpl, Vec3 position, Vec3 eulerAngles,
                          Transform* parent = nullptr);
  void Destroy(GameObject& obj);
  void Destroy(Component& c);
  void DontDestroyOnLoad(GameObject& obj);
  // First active object with this name, depth first over the roots in creation order.
  GameObject* Find(const std::string& name) const;
  std::vector<GameObject*> RootObjects(int scene) const;
  std::vector<GameObject*> AllRootObjects() const;
  // The first root object, in creation order, for which fn(GameObject&) is true; null if none.
  // Unlike AllRootObjects it builds no list, so per-frame look-ups allocate nothing.
  template <class Fn>
  GameObject* FindRootObject(Fn&& fn) const {
    for (const auto& o : objects_)
      if (o->transform().parent() == nullptr && fn(*o)) return o.get();
    return nullptr;
  }
  size_t ObjectCount() const { return objects_.size(); }

  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t != nullptr && !c->IsDestroyPending() && c->isActiveAndEnabled())
        return t;
    return nullptr;
  }

  // --- systems -------------------------------------------------------------------------------
  template <class T>
  T& AddSystem(std::unique_ptr<T> sys, std::initializer_list<Phase> phases) {
    T& ref = *sys;
    systemsByType_[typeid(T)] = sys.get();
    for (Phase p : phases) phaseSystems_[static_cast<int>(p)].push_back(sys.get());
    systems_.push_back(std::move(sys));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemsByType_.find(typeid(T));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // A plain function hook at a phase: runs after the systems of that phase, or before them with
  // beforeSystems (the UI lays its canvases out this way before the Render phase draws).
  int AddPhaseHook(Phase p, std::function<void()> fn, bool beforeSystems = false);
  void RemovePhaseHook(int id);

  // --- frame ---------------------------------------------------------------------------------
  void Frame();
  // Runs the deferred destroys now (scene loading uses it before building the next scene).
  void FlushDestroys() { ProcessDestroys(); }
  // --- app lifecycle -------------------------------------------------------------------------
  void SendFocus(bool hasFocus);
  void SendPause(bool paused);
  // Runs OnApplicationQuit on every component once; the frame loop then stops.
  void Quit();
  bool quitting() const { return quitting_; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Messages into a named object's components (ReceiveMessage), delivered in the Messages phase.
  // Both may be called from any thread; what they queue runs on the main thread.
  void PostMessage(std::string objectName, std::string method, std::string payload);
  void PostToMainThread(std::function<void()> fn);

  // --- internal (GameObject and Component call these) ---------------------------------------
  void OnComponentAdded(Component& c);
  // A component object swapped for another in place (UseTransform): the lists follow the new one.
  void OnComponentReplaced(Component& old, Component& now);
  void OnObjectActivation(GameObject& obj, bool nowActive);

 private:
  void ProcessDestroys();
  void DestroyNow(GameObject& obj);
  void DestroyComponentNow(Component& c);
  void Wake(GameObject& obj);
  void WakeComponent(Component& c);
  GameObject& InstantiateAt(const GameObject& tmpl, Transform* parent, const Vec3* position,
                            const Vec3* eulerAngles);
  void CloneInto(const GameObject& src, Transform* parent, CloneMap& map, std::vector<GameObject*>& created);
  void RunPhase(Phase p);
  void DeliverMessages();
  template <class Fn>
  void ForEachComponent(Fn&& fn);

  ObjectRegistry registry_;
  Time time_;
  Random random_;
  Log log_;
  Trace trace_;
  TypeRegistry types_;
  RoutineScheduler routines_;
  SceneManager scenes_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> components_;                // creation order
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startScratch_;  // Frame's list of this frame's starters (buffer kept)
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  bool componentsDirty_ = false;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
  std::vector<EngineSystem*> phaseSystems_[static_cast<int>(Phase::Count)];
  struct Hook {
    int id = 0;
    Phase phase = Phase::Events;
    bool beforeSystems = false;
    std::function<void()> fn;
  };
  // Shared so a phase can run over a snapshot (a hook may add or remove hooks) without copying
  // the callbacks; the snapshot vector keeps its capacity from frame to frame.
  std::vector<std::shared_ptr<const Hook>> hooks_;
  std::vector<std::shared_ptr<const Hook>> hookSnapshot_;
  int phaseDepth_ = 0;
  int nextHook_ = 1;

  struct Message {
    std::string object, method, payload;
  };
  std::mutex queueMutex_;
  std::vector<Message> messages_;
  std::vector<std::function<void()>> mainThreadQueue_;
  bool quitting_ = false;
  bool quitRequested_ = false;
};

// Defined in engine.cpp: handle.hpp declares it for units that never include this header.
ObjectRegistry& RegistryOf(Engine& e);

}  // namespace ls
