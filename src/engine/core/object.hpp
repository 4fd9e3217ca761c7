// Object: the base of every scene object and component. Each live object holds one slot in the
// engine's ObjectRegistry; a slot is an index plus a generation, so a Handle taken earlier can tell
// that its object is gone (the slot's generation moved on) without ever touching freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ls {

class Engine;

struct ObjectId {
  uint32_t index = 0;  // 0 is "no object"
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

class Object {
 public:
  Object() = default;
  Object(const Object&) : Object() {}  // a copy is a new object: it gets its own slot
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  ObjectId id() const { return id_; }
  Engine& engine() const { return *engine_; }
  bool HasEngine() const { return engine_ != nullptr; }
  // True from Destroy until the end of the frame, when the object really goes.
  bool IsDestroyPending() const { return destroyPending_; }

 private:
  friend class ObjectRegistry;
  ObjectId id_{};
  Engine* engine_ = nullptr;
  bool destroyPending_ = false;
};

// Slot table of live objects. Owned by the Engine; objects are owned elsewhere (GameObjects by the
// engine, components by their GameObject) and only register here.
class ObjectRegistry {
 public:
  explicit ObjectRegistry(Engine& engine) : engine_(engine) { slots_.push_back({}); }
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  void Register(Object& obj);
  void Unregister(Object& obj);
  void MarkDestroyPending(Object& obj) {
    obj.destroyPending_ = true;
    if (obj.id_) slots_[obj.id_.index].pending = true;
  }

  // The object of a slot, or null when the generation no longer matches.
  Object* Get(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  // Live and not waiting to be destroyed. The slot keeps the pending flag too, so a weak
  // handle's check reads the table alone, never the object (tweens check theirs every tick).
  bool IsAlive(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return false;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation && s.object != nullptr && !s.pending;
  }
  size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
    bool pending = false;  // the object's Destroy is pending (its IsDestroyPending)
  };
  Engine& engine_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace ls
