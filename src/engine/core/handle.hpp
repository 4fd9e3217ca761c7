// Handle<T>: a weak reference to an engine object (GameObject or Component). It stores the slot
// (index + generation) and the registry; `Get()` answers null once the object is destroyed, and
// also while its destroy is pending when `IsAlive()` is asked. Use it for every reference that can
// outlive a frame: callbacks, tween targets, fields that point at other scene objects.
// WARNING: a Handle must not be read after its Engine is gone.
#pragma once

#include <type_traits>

#include "engine/core/object.hpp"

namespace ls {

class Engine;
ObjectRegistry& RegistryOf(Engine& e);

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT
  Handle(T* obj) {           // NOLINT: taking a handle from a live object is the common case
    if (obj != nullptr && obj->HasEngine()) {
      registry_ = &RegistryOf(obj->engine());
      id_ = obj->id();
    }
  }
  Handle(T& obj) : Handle(&obj) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& o) : registry_(o.registry_), id_(o.id_) {}  // NOLINT

  // The object, or null when it has been destroyed (pending destroys still answer the object,
  // as the engine it stands in for keeps an object usable until the end of the frame).
  T* Get() const {
    if (registry_ == nullptr) return nullptr;
    return static_cast<T*>(registry_->Get(id_));
  }
  // False once destroyed or once Destroy was called on it.
  bool IsAlive() const { return registry_ != nullptr && registry_->IsAlive(id_); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId id() const { return id_; }
  void Reset() {
    registry_ = nullptr;
    id_ = {};
  }

  bool operator==(const Handle& o) const { return id_ == o.id_ && registry_ == o.registry_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  // Dynamic downcast of a handle (empty when the object is not a U).
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

 private:
  template <class U>
  friend class Handle;
  ObjectRegistry* registry_ = nullptr;
  ObjectId id_{};
};

}  // namespace ls
