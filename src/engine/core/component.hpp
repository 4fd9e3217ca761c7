// Component: behaviour attached to one GameObject. The engine calls, in this order:
//   Awake (the creation step, once, when the component is created or its scene/template is built),
//   OnEnable / OnDisable (whenever the component becomes active / inactive in the hierarchy),
//   Start (once, before its first Update, only while active),
//   Update / LateUpdate (every frame while active),
//   OnDestroy (once, at the end of the frame its object or it was destroyed).
// App notifications (focus, pause, quit) reach every component, active or not.
// Components are copied when a template is instantiated: derive from ComponentT<Self> to get the
// copy for free; members that refer to objects inside the copied tree are re-pointed by the type
// registry (see type_registry.hpp).
#pragma once

#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace ls {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void set_enabled(bool e);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // A message sent to this component's object by name (the Android bridge's way in).
  virtual void ReceiveMessage(const std::string& /*method*/, const std::string& /*payload*/) {}
  // Optional per-frame hooks; the engine skips components that do not override them.
  virtual bool WantsUpdate() const { return true; }

  // Timed routines run on this component and stop when it is destroyed or its object deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  virtual std::unique_ptr<Component> Clone() const = 0;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

// CRTP helper: gives a component its Clone() by copy construction.
template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace ls
