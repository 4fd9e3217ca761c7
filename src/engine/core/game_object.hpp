// GameObject: a named node of the scene with one Transform and any number of components.
// Created and destroyed only through the Engine (CreateObject, Instantiate, Destroy). Destroy is
// deferred to the end of the frame; until then the object still answers, and Handles to it still
// resolve, but `IsDestroyPending()` is true.
// An object is active in the hierarchy when it and all its parents are active; only then do its
// components get Start, Update and LateUpdate, and only then do their routines run.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"

namespace ls {

class GameObject : public Object {
 public:
  GameObject(std::string name_);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() const { return *transform_; }
  int scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must be a Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // Attaches a component made elsewhere (the scene loader creates components by type name).
  Component& AddComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyPending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyPending()) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive children only when includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
      if (T* t = ch->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent())
      if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Replaces the plain Transform by a subclass (RectTransform), keeping links and local values.
  template <class T>
  T& UseTransform() {
    static_assert(std::is_base_of_v<Transform, T>);
    if (auto* t = dynamic_cast<T*>(transform_)) return *t;
    auto t = std::make_unique<T>();
    T& ref = *t;
    SwapTransform(std::move(t));
    return ref;
  }

 private:
  friend class Engine;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (Transform* ch : transform_->children())
      ch->gameObject().template CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);
  void SwapTransform(std::unique_ptr<Transform> t);
  void OnParentChanged();
  void PropagateActiveChange(bool wasActiveInHierarchy);
  void NotifyActivation(bool nowActive);

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool built_ = false;  // Awake may run: the object is fully assembled
  int scene_ = 0;
};

}  // namespace ls
