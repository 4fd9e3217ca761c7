// TypeRegistry: names the component types and plain data types (steps, records) that scene files
// and templates can hold, and lists their fields by name with type-erased access. Two users:
//  - instantiating a template copies the components, then re-points every Handle field that
//    referred into the copied tree (fields of nested registered structs and vectors included);
//  - the asset loader creates components by type name and sets fields by name from JSON.
//   types.Register<BaseLevel>("BaseLevel").Field("car", &BaseLevel::car).Field(...);
//   types.Register<Level1>("Level1").Base<BaseLevel>().Field("wash", &Level1::wash);
// Registration happens once at start-up; the registry is owned by the Engine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ls {

// Old object id -> the object that replaces it in a copied tree.
class CloneMap {
 public:
  void Add(ObjectId from, Object* to) { map_[Key(from)] = to; }
  Object* Find(ObjectId from) const {
    auto it = map_.find(Key(from));
    return it == map_.end() ? nullptr : it->second;
  }
  template <class T>
  Handle<T> Remap(const Handle<T>& h) const {
    if (Object* o = Find(h.id())) return Handle<T>(dynamic_cast<T*>(o));
    return h;
  }

 private:
  static uint64_t Key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }
  std::unordered_map<uint64_t, Object*> map_;
};

class TypeRegistry;

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Access to a std::vector field whatever its element type.
struct VectorOps {
  std::type_index element = typeid(void);
  size_t (*size)(const void*) = nullptr;
  void (*resize)(void*, size_t) = nullptr;
  void* (*at)(void*, size_t) = nullptr;
};

struct FieldInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<void*(void*)> address;  // object (exact type) -> field
  void (*remap)(void* field, const CloneMap&, const TypeRegistry&) = nullptr;
  const VectorOps* vector = nullptr;  // set when the field is a std::vector
  bool isHandle = false;
  std::function<Handle<Object>(void*)> getHandle;  // Handle fields only
  std::function<bool(void*, Object*)> setHandle;   // false when the type is wrong
};

// Writers for values the scene loader cannot set by their plain type: a Handle<T> (false when the
// object is not a T), an enum (from its integer value) and a std::vector (its element access).
// Recorded for every registered field type, including the elements of vectors.
struct ValueOps {
  bool (*setHandle)(void* value, Object* target) = nullptr;
  void (*setEnum)(void* value, long long v) = nullptr;
  const VectorOps* vector = nullptr;
};

// Names of an enum's values for scene files ("Kinematic" rather than 1).
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, long long>> values;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isComponent = false;
  std::function<std::unique_ptr<Component>()> create;  // components only
  std::function<void*(Component*)> fromComponent;      // components only: exact-type pointer
  std::vector<FieldInfo> fields;
  const TypeInfo* base = nullptr;
  std::type_index baseType = typeid(void);

  // Fields of this type and its bases, base fields first.
  std::vector<const FieldInfo*> AllFields(const TypeRegistry& reg) const;
  // The same, appended to `out` (a caller that keeps its buffer allocates nothing).
  void AppendAllFields(const TypeRegistry& reg, std::vector<const FieldInfo*>& out) const;
  const FieldInfo* FindField(const TypeRegistry& reg, const std::string& fieldName) const;
};

class TypeRegistry {
 public:
  template <class T>
  class Builder {
   public:
    Builder(TypeRegistry& r, TypeInfo& info) : reg_(r), info_(info) {}
    template <class B>
    Builder& Base() {
      static_assert(std::is_base_of_v<B, T>);
      info_.baseType = typeid(B);
      return *this;
    }
    template <class F, class C>
    Builder& Field(std::string name, F C::*member) {
      static_assert(std::is_base_of_v<C, T>);
      FieldInfo f;
      f.name = std::move(name);
      f.type = typeid(F);
      f.address = [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); };
      f.remap = TypeRegistry::MakeRemap<F>();
      if constexpr (IsVector<F>::value) f.vector = &TypeRegistry::Ops<F>();
      if constexpr (IsHandle<F>::value) {
        f.isHandle = true;
        f.getHandle = [](void* p) { return Handle<Object>(static_cast<F*>(p)->Get()); };
        f.setHandle = [](void* p, Object* o) {
          using Target = std::remove_pointer_t<decltype(std::declval<F>().Get())>;
          auto* t = dynamic_cast<Target*>(o);
          if (o != nullptr && t == nullptr) return false;
          *static_cast<F*>(p) = F(t);
          return true;
        };
      }
      reg_.NoteValue<F>();
      info_.fields.push_back(std::move(f));
      return *this;
    }

   private:
    TypeRegistry& reg_;
    TypeInfo& info_;
  };

  template <class T>
  Builder<T> Register(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
      info->isComponent = true;
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
      info->fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    }
    TypeInfo& ref = *info;
    byType_[typeid(T)] = info.get();
    byName_[name] = info.get();
    infos_.push_back(std::move(info));
    return Builder<T>(*this, ref);
  }

  const TypeInfo* Find(std::type_index t) const;
  const TypeInfo* Find(const std::string& name) const;
  const ValueOps* FindValueOps(std::type_index t) const {
    auto it = valueOps_.find(t);
    return it == valueOps_.end() ? nullptr : &it->second;
  }
  // types.RegisterEnum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic}, ...});
  template <class E>
  void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    EnumInfo& info = enums_[typeid(E)];
    info.name = std::move(name);
    info.values.clear();
    for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<long long>(v));
    NoteValue<E>();
  }
  const EnumInfo* FindEnum(std::type_index t) const {
    auto it = enums_.find(t);
    return it == enums_.end() ? nullptr : &it->second;
  }
  // Re-points the Handle fields of a copied component (its dynamic type must be registered).
  void RemapComponent(Component& c, const CloneMap& map) const;
  void RemapStruct(std::type_index t, void* obj, const CloneMap& map) const;

  template <class V>
  static const VectorOps& Ops() {
    using E = typename V::value_type;
    static const VectorOps ops{typeid(E), [](const void* v) { return static_cast<const V*>(v)->size(); },
                               [](void* v, size_t n) { static_cast<V*>(v)->resize(n); },
                               [](void* v, size_t i) -> void* {
                                 if constexpr (std::is_same_v<E, bool>) {
                                   return nullptr;  // vector<bool> has no element addresses
                                 } else {
                                   return &(*static_cast<V*>(v))[i];
                                 }
                               }};
    return ops;
  }

 private:
  using RemapFn = void (*)(void*, const CloneMap&, const TypeRegistry&);
  // Whether a field of type F can hold a Handle (directly, in a vector or in a nested struct).
  template <class F>
  static constexpr bool NeedsRemap() {
    if constexpr (IsHandle<F>::value) {
      return true;
    } else if constexpr (IsVector<F>::value) {
      using E = typename F::value_type;
      if constexpr (std::is_same_v<E, bool>) {
        return false;
      } else {
        return NeedsRemap<E>();
      }
    } else {
      return std::is_class_v<F> && !std::is_same_v<F, std::string>;
    }
  }
  template <class F>
  static void RemapValue(void* p, const CloneMap& m, const TypeRegistry& r) {
    if constexpr (IsHandle<F>::value) {
      auto& h = *static_cast<F*>(p);
      h = m.Remap(h);
    } else if constexpr (IsVector<F>::value) {
      for (auto& e : *static_cast<F*>(p)) RemapValue<typename F::value_type>(&e, m, r);
    } else {
      r.RemapStruct(typeid(F), p, m);
    }
  }
  template <class F>
  static constexpr RemapFn MakeRemap() {
    if constexpr (NeedsRemap<F>()) {
      return &RemapValue<F>;
    } else {
      return nullptr;
    }
  }
  void RemapFields(const TypeInfo& info, void* obj, const CloneMap& map) const;
  template <class F>
  void NoteValue() {
    if constexpr (IsHandle<F>::value) {
      valueOps_[typeid(F)].setHandle = [](void* p, Object* o) {
        using Target = std::remove_pointer_t<decltype(std::declval<F>().Get())>;
        auto* t = dynamic_cast<Target*>(o);
        if (o != nullptr && t == nullptr) return false;
        *static_cast<F*>(p) = F(t);
        return true;
      };
    } else if constexpr (std::is_enum_v<F>) {
      valueOps_[typeid(F)].setEnum = [](void* p, long long v) { *static_cast<F*>(p) = static_cast<F>(v); };
    } else if constexpr (IsVector<F>::value) {
      valueOps_[typeid(F)].vector = &Ops<F>();
      NoteValue<typename F::value_type>();
    }
  }

  std::vector<std::unique_ptr<TypeInfo>> infos_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, ValueOps> valueOps_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
};

}  // namespace ls
