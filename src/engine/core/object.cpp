/*
 * Gives objects their slots in the table and takes them back, reusing the slot freed last; the
 * generation raised on release tells old ids from new ones.
 */
#include "engine/core/object.hpp"

#include <cassert>

namespace ls {

void ObjectRegistry::Register(Object& obj) {
  assert(!obj.id_ && "ObjectRegistry: object registered twice");
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.object = &obj;
  // An object marked pending before it had a slot must carry that over, since IsAlive reads only
  // the slot.
  s.pending = obj.destroyPending_;
  obj.id_ = {index, s.generation};
  obj.engine_ = &engine_;
  ++live_;
}

void ObjectRegistry::Unregister(Object& obj) {
  if (!obj.id_) return;
  Slot& s = slots_[obj.id_.index];
  assert(s.object == &obj && "ObjectRegistry: slot does not hold this object");
  s.object = nullptr;
  s.pending = false;
  ++s.generation;  // every handle to the old generation now reads as gone
  free_.push_back(obj.id_.index);
  obj.id_ = {};
  --live_;
}

}  // namespace ls
