/*
 * Looks up registered types and follows baseType upwards to collect fields, find one by name or
 * re-point handles after a copy. Bases are looked up at each use, so a base may be registered
 * after the type that derives from it. A chain ends at void or at an unregistered type.
 */
#include "engine/core/type_registry.hpp"

namespace ls {

std::vector<const FieldInfo*> TypeInfo::AllFields(const TypeRegistry& reg) const {
  std::vector<const FieldInfo*> out;
  AppendAllFields(reg, out);
  return out;
}

void TypeInfo::AppendAllFields(const TypeRegistry& reg, std::vector<const FieldInfo*>& out) const {
  if (baseType != typeid(void))
    if (const TypeInfo* b = reg.Find(baseType)) b->AppendAllFields(reg, out);
  // These pointers refer into the fields vector, so adding a field to the type later can
  // invalidate them.
  for (auto& f : fields) out.push_back(&f);
}

// Own fields are searched before the bases, so a derived field hides a base field of the same
// name, though AllFields lists both.
const FieldInfo* TypeInfo::FindField(const TypeRegistry& reg, const std::string& fieldName) const {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  if (baseType != typeid(void))
    if (const TypeInfo* b = reg.Find(baseType)) return b->FindField(reg, fieldName);
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

void TypeRegistry::RemapFields(const TypeInfo& info, void* obj, const CloneMap& map) const {
  for (auto& f : info.fields)
    if (f.remap != nullptr) f.remap(f.address(obj), map, *this);
}

void TypeRegistry::RemapComponent(Component& c, const CloneMap& map) const {
  // Walk the registered chain from the dynamic type down to its bases.
  const TypeInfo* info = Find(typeid(c));
  while (info != nullptr) {
    if (info->fromComponent) {
      if (void* p = info->fromComponent(&c)) RemapFields(*info, p, map);
    }
    info = info->baseType != typeid(void) ? Find(info->baseType) : nullptr;
  }
}

// Reached from RemapValue for nested class fields, and recurses through RemapFields; an
// unregistered type is left unchanged.
void TypeRegistry::RemapStruct(std::type_index t, void* obj, const CloneMap& map) const {
  const TypeInfo* info = Find(t);
  while (info != nullptr) {
    RemapFields(*info, obj, map);
    info = info->baseType != typeid(void) ? Find(info->baseType) : nullptr;
  }
}

}  // namespace ls
