// Singleton<T>: the base of every game controller. The first live instance of T registers itself
// as `Instance` and, unless `destroyOnLoad` is set, survives scene loads; a second instance
// destroys its own scene object at creation and leaves the first in place.
// Subclasses that extend the creation step override Awake and call Singleton<T>::Awake first;
// `IsRegistered()` then tells whether this copy is the one that lives on.
#pragma once

#include "engine/core/engine.hpp"

namespace ls::game {

template <class T>
class Singleton : public ComponentT<T> {
 public:
  // The registered live instance; empty until one is created and again after it is destroyed.
  static inline Handle<T> Instance;

  bool destroyOnLoad = false;

  void Awake() override {
    if (Instance.IsAlive() && Instance.Get() != this) {
      this->engine().Destroy(this->gameObject());
      return;
    }
    Instance = Handle<T>(static_cast<T*>(this));
    if (!destroyOnLoad) this->engine().DontDestroyOnLoad(this->gameObject());
  }
  void OnDestroy() override {
    if (Instance.Get() == this) Instance.Reset();
  }
  bool IsRegistered() const { return Instance.Get() == this; }
};

}  // namespace ls::game
