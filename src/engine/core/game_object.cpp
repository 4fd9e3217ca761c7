/*
 * Keeps components, transform links and the engine's lists in step while an object is assembled,
 * enabled, re-parented or switched on and off. Attaching or swapping a component updates the
 * object's own list and tells the engine. An activation change is worked out by comparing the
 * hierarchy state before and after, then passed down the tree, parent before children.
 */
#include "engine/core/game_object.hpp"

#include <cassert>

#include "engine/core/engine.hpp"

namespace ls {

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::set_enabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // The flag is stored even when no callback can run yet, so a component on an inactive object
  // only remembers the setting.
  if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (e && !enabledCalled_) {
    // Set before the callback, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    enabledCalled_ = true;
    OnEnable();
  } else if (!e && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  return engine().routines().Start(Handle<Component>(this), std::move(routine));
}
void Component::StopRoutine(RoutineId id) { engine().routines().Stop(id); }
void Component::StopAllRoutines() { engine().routines().StopAll(Handle<Component>(this)); }

GameObject::GameObject(std::string name_) : name(std::move(name_)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t != nullptr; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

// The first Transform attached becomes the object's transform; later ones are plain list entries.
// The engine is told last, when the component is already registered and listed.
void GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  if (HasEngine()) RegistryOf(engine()).Register(*c);
  Component& ref = *c;
  if (auto* t = dynamic_cast<Transform*>(c.get()); t != nullptr && transform_ == nullptr) transform_ = t;
  components_.push_back(std::move(c));
  if (HasEngine()) engine().OnComponentAdded(ref);
}

void GameObject::SwapTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  t->localPosition_ = old->localPosition_;
  t->localEuler_ = old->localEuler_;
  t->localScale_ = old->localScale_;
  t->parent_ = old->parent_;
  t->children_ = old->children_;
  t->gameObject_ = this;
  // The new transform takes the old one's place in the lifecycle too.
  t->awoken_ = old->awoken_;
  t->started_ = old->started_;
  t->enabledCalled_ = old->enabledCalled_;
  if (HasEngine()) engine().OnComponentReplaced(*old, *t);
  if (t->parent_ != nullptr)
    for (auto& ch : t->parent_->children_)
      if (ch == old) ch = t.get();
  for (Transform* ch : t->children_) ch->parent_ = t.get();
  for (auto& c : components_)
    if (c.get() == old) {
      // The old transform must leave the registry while it still exists, because the assignment to
      // c below destroys it.
      RegistryOf(engine()).Unregister(*old);
      transform_ = t.get();
      c = std::move(t);
      RegistryOf(engine()).Register(*c);
      break;
    }
}

void GameObject::OnParentChanged() {
  // A child follows its parent's scene; a root keeps the scene it had.
  if (Transform* p = transform_->parent()) {
    const int s = p->gameObject().scene_;
    std::vector<Transform*> stack{transform_};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject().scene_ = s;
      for (Transform* c : t->children()) stack.push_back(c);
    }
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag flips. Under an inactive parent both readings are false, so the
  // switch is stored and nobody is notified.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  PropagateActiveChange(was);
}

void GameObject::PropagateActiveChange(bool wasActiveInHierarchy) {
  const bool now = activeInHierarchy();
  if (now == wasActiveInHierarchy || !built_) return;
  // This object changed state itself (its own activeSelf may just have turned false), so it is
  // notified unconditionally; below it, subtrees that are inactive on their own are skipped.
  if (HasEngine()) engine().OnObjectActivation(*this, now);
  const std::vector<Transform*> kids = transform_->children();
  for (Transform* ch : kids) ch->gameObject().NotifyActivation(now);
}

void GameObject::NotifyActivation(bool nowActive) {
  // For a child switched off itself, a parent's change alters nothing, so its whole subtree is
  // skipped.
  if (!activeSelf_) return;  // this subtree was and stays inactive
  if (HasEngine()) engine().OnObjectActivation(*this, nowActive);
  // Copy: a callback may re-parent children.
  const std::vector<Transform*> kids = transform_->children();
  for (Transform* ch : kids) ch->gameObject().NotifyActivation(nowActive);
}

}  // namespace ls
