/*
 * Owns the game objects and drives their components frame by frame. objects_ holds the objects,
 * components_ is a flat list of raw pointers that Frame walks for updates, and pendingStart_ holds
 * components that are awake but not yet started. New objects, from CreateObject or from a cloned
 * template, are fully assembled before Wake runs their callbacks. Destroy only marks and queues;
 * ProcessDestroys later runs the callbacks, frees the memory and purges the raw lists, so pointers
 * stay usable until then. Other threads hand work over through two locked queues that are emptied
 * early in each frame.
 */
#include "engine/core/engine.hpp"

#include <algorithm>
#include <cassert>

namespace ls {

ObjectRegistry& RegistryOf(Engine& e) { return e.registry(); }

Engine::Engine(std::unique_ptr<Clock> clock, uint64_t seed)
    : registry_(*this),
      time_(std::move(clock)),
      random_(seed),
      trace_(time_),
      routines_(*this),
      scenes_(*this) {
  types_.Register<Transform>("Transform");
}

Engine::~Engine() {
  // Tear down as a quit would leave it: every object destroyed with its OnDestroy, then systems.
  for (auto& o : objects_)
    if (o->transform().parent() == nullptr) Destroy(*o);
  // The loop above only marks and queues, so objects_ does not change while it is walked; the
  // callbacks and the freeing happen here, while the systems still exist.
  ProcessDestroys();
  hooks_.clear();
  // Resetting from the back takes down later systems before the earlier ones they may use, an
  // order that clear() alone does not promise.
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->reset();
  systems_.clear();
}

// built_ stays false while the Transform is added and the parent set, so OnComponentAdded lists
// the Transform without waking it. The final Wake then runs with the object in place.
GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject& ref = *obj;
  registry_.Register(ref);
  ref.scene_ = scenes_.active().id;
  objects_.push_back(std::move(obj));
  ref.AddComponent<Transform>();
  if (parent != nullptr) ref.transform().SetParent(parent, false);
  ref.built_ = true;
  Wake(ref);
  return ref;
}

// A component added to a finished, active object wakes at once. Otherwise it is only listed, and a
// later Wake reaches it.
void Engine::OnComponentAdded(Component& c) {
  components_.push_back(&c);
  if (c.gameObject().built_ && c.gameObject().activeInHierarchy()) WakeComponent(c);
}

// Swapping the pointer in place lets the new component keep the old one's position in the update
// order.
void Engine::OnComponentReplaced(Component& old, Component& now) {
  std::replace(components_.begin(), components_.end(), &old, &now);
  std::replace(pendingStart_.begin(), pendingStart_.end(), &old, &now);
}

// Brings one component as far as its state allows, and can be called repeatedly. Each flag is set
// before its callback, so a callback that leads back here does not run twice. Awake runs even on a
// disabled component; OnEnable does not.
void Engine::WakeComponent(Component& c) {
  if (c.IsDestroyPending()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (!c.started_) pendingStart_.push_back(&c);
  }
  // Checked afresh after Awake, which may have disabled or destroyed the component or deactivated
  // its object.
  if (c.enabled_ && !c.enabledCalled_ && !c.IsDestroyPending() && c.gameObject().activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
}

void Engine::Wake(GameObject& obj) {
  if (!obj.activeInHierarchy()) return;
  // Index loop: Awake may add components to this object.
  for (size_t i = 0; i < obj.components_.size(); ++i) WakeComponent(*obj.components_[i]);
}

// Handles this one object and does not visit its children. awoken_ is left set on deactivation, so
// coming back runs OnEnable but not Awake again.
void Engine::OnObjectActivation(GameObject& obj, bool nowActive) {
  if (nowActive) {
    Wake(obj);
    return;
  }
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      c.OnDisable();
    }
  }
  // Deactivating an object stops the routines running on its components.
  routines_.StopAllOfObject(obj.id());
}

// Copies one object and then its children, parent first, so created.front() is the root of the
// copy. The map records source ids against the new objects and components, which InstantiateAt
// needs to re-point references. No callback may run yet, because the tree is still incomplete.
void Engine::CloneInto(const GameObject& src, Transform* parent, CloneMap& map,
                       std::vector<GameObject*>& created) {
  auto obj = std::make_unique<GameObject>(src.name);
  GameObject& dst = *obj;
  registry_.Register(dst);
  dst.tag = src.tag;
  dst.layer = src.layer;
  dst.activeSelf_ = src.activeSelf_;
  dst.scene_ = parent != nullptr ? parent->gameObject().scene_ : scenes_.active().id;
  objects_.push_back(std::move(obj));
  map.Add(src.id(), &dst);
  for (auto& c : src.components_) {
    if (c->IsDestroyPending()) continue;
    auto copy = c->Clone();
    // The copy must go through its own Awake, OnEnable and Start, whatever the source has already
    // run.
    copy->awoken_ = copy->started_ = copy->enabledCalled_ = false;
    Component& cref = *copy;
    dst.Attach(std::move(copy));
    map.Add(c->id(), &cref);
  }
  assert(dst.transform_ != nullptr && "Instantiate: template object without a Transform");
  if (parent != nullptr) {
    // Both ends of the link are set by hand and must agree: parent_ on the child, children_ on the
    // parent.
    dst.transform_->parent_ = parent;
    parent->children_.push_back(dst.transform_);
  }
  created.push_back(&dst);
  for (Transform* ch : src.transform_->children()) CloneInto(ch->gameObject(), dst.transform_, map, created);
}

GameObject& Engine::Instantiate(const GameObject& tmpl, Transform* parent) {
  return InstantiateAt(tmpl, parent, nullptr, nullptr);
}

GameObject& Engine::Instantiate(const GameObject& tmpl, Vec3 position, Vec3 eulerAngles, Transform* parent) {
  return InstantiateAt(tmpl, parent, &position, &eulerAngles);
}

// A null position or rotation keeps what the template has. The order matters: copy the whole tree,
// place it, re-point its references, mark it built, and only then wake it.
GameObject& Engine::InstantiateAt(const GameObject& tmpl, Transform* parent, const Vec3* position,
                                  const Vec3* eulerAngles) {
  CloneMap map;
  std::vector<GameObject*> created;
  CloneInto(tmpl, parent, map, created);
  GameObject& root = *created.front();
  root.name += "(Clone)";
  // Placed before waking, so Awake sees the final position.
  if (position != nullptr) root.transform().set_position(*position);
  if (eulerAngles != nullptr) root.transform().set_eulerAngles(*eulerAngles);
  for (GameObject* o : created)
    for (auto& c : o->components_) types_.RemapComponent(*c, map);
  // All objects are marked before the first one wakes, so a component that one Awake adds to
  // another active object in the tree is woken immediately.
  for (GameObject* o : created) o->built_ = true;
  // Awake and OnEnable after the whole tree is in place and re-pointed.
  for (GameObject* o : created)
    if (!o->IsDestroyPending()) Wake(*o);
  // An Awake may already have destroyed the root. The reference still holds, since the memory is
  // released only in ProcessDestroys.
  return root;
}

// Marks the whole subtree at once, so lookups and updates skip it from now on, but queues only its
// top object. A second call on anything in the subtree does nothing.
void Engine::Destroy(GameObject& obj) {
  if (obj.IsDestroyPending()) return;
  std::vector<Transform*> stack{&obj.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    registry_.MarkDestroyPending(t->gameObject());
    for (auto& c : t->gameObject().components_) registry_.MarkDestroyPending(*c);
    for (Transform* ch : t->children()) stack.push_back(ch);
  }
  destroyObjects_.emplace_back(&obj);
}

void Engine::Destroy(Component& c) {
  if (c.IsDestroyPending()) return;
  // Code throughout the engine calls transform() without a check, so an object must keep its
  // Transform for as long as it lives.
  if (dynamic_cast<Transform*>(&c) != nullptr) {
    log_.Error("Engine: a Transform cannot be destroyed on its own; destroy its object");
    return;
  }
  registry_.MarkDestroyPending(c);
  destroyComponents_.emplace_back(&c);
}

// The scene id is stored per object, so the whole subtree has to be moved, not just the root.
void Engine::DontDestroyOnLoad(GameObject& obj) {
  if (obj.transform().parent() != nullptr) {
    log_.Warning("Engine: DontDestroyOnLoad only works for root objects: " + obj.name);
    return;
  }
  std::vector<Transform*> stack{&obj.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = SceneManager::kDontDestroyOnLoad;
    for (Transform* ch : t->children()) stack.push_back(ch);
  }
}

// Returns the first match in creation order and ignores inactive objects, unlike DeliverMessages,
// which also finds those.
GameObject* Engine::Find(const std::string& name) const {
  for (auto& o : objects_)
    if (!o->IsDestroyPending() && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::RootObjects(int scene) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->transform().parent() == nullptr && o->scene_ == scene) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Engine::AllRootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->transform().parent() == nullptr) out.push_back(o.get());
  return out;
}

// Runs the closing callbacks but frees nothing. They mirror what was run before: OnDisable only
// after OnEnable, OnDestroy only after Awake, so a component that never woke gets neither.
void Engine::DestroyComponentNow(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  routines_.StopAll(Handle<Component>(&c));
}

void Engine::DestroyNow(GameObject& obj) {
  // Children first, as their OnDestroy may still read the parent.
  const std::vector<Transform*> kids = obj.transform().children();
  for (Transform* ch : kids) DestroyNow(ch->gameObject());
  // Backwards, so components added later close first and the Transform, which CreateObject adds
  // first, closes last.
  for (size_t i = obj.components_.size(); i-- > 0;) DestroyComponentNow(*obj.components_[i]);
  routines_.StopAllOfObject(obj.id());
}

void Engine::ProcessDestroys() {
  // OnDestroy may destroy more: loop until nothing is pending.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The queue is moved out first, so a Destroy called from a callback lands in the emptied
    // member and is handled in the next round.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& h : comps) {
      Component* c = h.Get();
      if (c == nullptr) continue;
      DestroyComponentNow(*c);
      GameObject& go = c->gameObject();
      auto it =
          std::find_if(go.components_.begin(), go.components_.end(), [c](auto& p) { return p.get() == c; });
      if (it != go.components_.end()) {
        // Unregistered while the component still exists; the erase below frees it.
        registry_.Unregister(**it);
        componentsDirty_ = true;
        go.components_.erase(it);
      }
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    // All callbacks of the batch run before the next loop frees anything, so an OnDestroy can
    // still read another object destroyed in the same batch.
    for (auto& h : objs) {
      GameObject* o = h.Get();
      if (o == nullptr) continue;
      DestroyNow(*o);
    }
    for (auto& h : objs) {
      GameObject* o = h.Get();
      if (o == nullptr) continue;
      // Without this a surviving parent would keep a pointer to a freed child.
      o->transform().DetachFromParent();
      std::vector<GameObject*> doomed;
      std::vector<Transform*> stack{&o->transform()};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        doomed.push_back(&t->gameObject());
        for (Transform* ch : t->children()) stack.push_back(ch);
      }
      for (GameObject* d : doomed) {
        for (auto& c : d->components_) registry_.Unregister(*c);
        registry_.Unregister(*d);
      }
      componentsDirty_ = true;
      objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                    [&](auto& p) {
                                      return std::find(doomed.begin(), doomed.end(), p.get()) != doomed.end();
                                    }),
                     objects_.end());
    }
  }
  if (componentsDirty_) {
    // Freed components must leave the frame lists; only pointers are compared here.
    std::vector<Component*> live;
    // Rebuilt from the objects that remain and sorted by address, purely so that the lookups below
    // can use a binary search.
    live.reserve(components_.size());
    for (auto& o : objects_)
      for (auto& c : o->components_) live.push_back(c.get());
    // Keep creation order: components_ is filtered by membership in `live`.
    std::sort(live.begin(), live.end());
    auto alive = [&](Component* c) { return std::binary_search(live.begin(), live.end(), c); };
    components_.erase(
        std::remove_if(components_.begin(), components_.end(), [&](Component* c) { return !alive(c); }),
        components_.end());
    pendingStart_.erase(
        std::remove_if(pendingStart_.begin(), pendingStart_.end(), [&](Component* c) { return !alive(c); }),
        pendingStart_.end());
    componentsDirty_ = false;
  }
}

int Engine::AddPhaseHook(Phase p, std::function<void()> fn, bool beforeSystems) {
  hooks_.push_back(std::make_shared<const Hook>(Hook{nextHook_, p, beforeSystems, std::move(fn)}));
  return nextHook_++;
}

void Engine::RemovePhaseHook(int id) {
  std::erase_if(hooks_, [id](const std::shared_ptr<const Hook>& h) { return h->id == id; });
}

// Runs the early hooks, then the systems, then the late hooks. The snapshot shares ownership, so a
// hook that removes itself stays alive while it runs, though one removed by an earlier hook in the
// same pass still gets its call.
void Engine::RunPhase(Phase p) {
  // Over snapshots: a hook or a system may add or remove hooks. The outermost phase reuses one
  // snapshot vector; a phase run from inside a hook takes its own.
  std::vector<std::shared_ptr<const Hook>> nested;
  std::vector<std::shared_ptr<const Hook>>& snap = phaseDepth_ == 0 ? hookSnapshot_ : nested;
  ++phaseDepth_;
  snap.assign(hooks_.begin(), hooks_.end());
  for (const auto& h : snap)
    if (h->phase == p && h->beforeSystems) h->fn();
  for (EngineSystem* s : phaseSystems_[static_cast<int>(p)]) s->Tick(p);
  // Taken again so that late hooks added by an early hook or a system already run in this phase.
  snap.assign(hooks_.begin(), hooks_.end());
  for (const auto& h : snap)
    if (h->phase == p && !h->beforeSystems) h->fn();
  snap.clear();
  --phaseDepth_;
}

void Engine::PostMessage(std::string objectName, std::string method, std::string payload) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  messages_.push_back({std::move(objectName), std::move(method), std::move(payload)});
}

void Engine::PostToMainThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  mainThreadQueue_.push_back(std::move(fn));
}

void Engine::DeliverMessages() {
  std::vector<Message> msgs;
  std::vector<std::function<void()>> fns;
  {
    // The lock covers only the swap. Callbacks run without it, so they can post again without
    // deadlock; what they post waits for the next delivery.
    std::lock_guard<std::mutex> lock(queueMutex_);
    msgs.swap(messages_);
    fns.swap(mainThreadQueue_);
  }
  // Posted functions run before messages, whatever order the two were posted in.
  for (auto& fn : fns) fn();
  for (auto& m : msgs) {
    GameObject* target = nullptr;
    for (auto& o : objects_)
      if (!o->IsDestroyPending() && o->name == m.object) {
        target = o.get();
        break;
      }
    if (target == nullptr) {
      log_.Warning("Engine: message '" + m.method + "' for missing object '" + m.object + "' dropped");
      continue;
    }
    // Indexed, as ReceiveMessage may add components to the target.
    for (size_t i = 0; i < target->components_.size(); ++i)
      target->components_[i]->ReceiveMessage(m.method, m.payload);
  }
}

// Passes over components that have not started or are inactive, so no Update comes before Start.
// The flags are read just before each call, so a component disabled or destroyed earlier in the
// pass is skipped.
template <class Fn>
void Engine::ForEachComponent(Fn&& fn) {
  // Components added during the pass start next frame: iterate what existed when it began.
  const size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->IsDestroyPending() || !c->started_ || !c->isActiveAndEnabled()) continue;
    fn(*c);
  }
}

void Engine::Frame() {
  time_.BeginFrame();
  RunPhase(Phase::Events);
  DeliverMessages();
  RunPhase(Phase::Messages);

  // First-frame Start of every component that is active and enabled.
  // The list is swapped with a kept buffer, so a component that waits to be active costs no
  // allocation a frame; components made by a Start go to the fresh pendingStart_.
  std::vector<Component*>& starting = startScratch_;
  starting.clear();
  std::swap(starting, pendingStart_);
  for (size_t i = 0; i < starting.size(); ++i) {
    Component* c = starting[i];
    if (c->IsDestroyPending()) continue;
    if (!c->isActiveAndEnabled()) {
      // Waits for a later frame. Components pending destruction are dropped from the list instead.
      pendingStart_.push_back(c);
      continue;
    }
    c->started_ = true;
    c->Start();
  }

  RunPhase(Phase::Physics);
  ForEachComponent([](Component& c) {
    if (c.WantsUpdate()) c.Update();
  });
  // Routines advance after every Update and before any LateUpdate, so LateUpdate sees their
  // results.
  routines_.Tick();
  RunPhase(Phase::Tweens);
  RunPhase(Phase::Animation);
  ForEachComponent([](Component& c) {
    if (c.WantsUpdate()) c.LateUpdate();
  });
  // The first pass clears what this frame destroyed before scenes change; the second clears what
  // the scene change destroyed, before rendering.
  ProcessDestroys();
  scenes_.ProcessPending();
  ProcessDestroys();
  RunPhase(Phase::Render);
  RunPhase(Phase::Present);
  time_.EndFrame();
}

void Engine::SendFocus(bool hasFocus) {
  // The awoken_ test lets in disabled and inactive components, provided they have been active
  // once.
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->IsDestroyPending() && components_[i]->awoken_)
      components_[i]->OnApplicationFocus(hasFocus);
}

void Engine::SendPause(bool paused) {
  // Set before the callbacks, so they already see the new pause state.
  time_.set_paused(paused);
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->IsDestroyPending() && components_[i]->awoken_)
      components_[i]->OnApplicationPause(paused);
}

// Notifies components once and sets the flag; nothing is destroyed here, as that is left to the
// destructor.
void Engine::Quit() {
  if (quitting_) return;
  quitting_ = true;
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->IsDestroyPending() && components_[i]->awoken_) components_[i]->OnApplicationQuit();
}

}  // namespace ls
