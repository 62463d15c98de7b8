/*
 * Turns a type's Reflect function into a list of named fields, each with an object that reads,
 * copies and remaps that one value through void pointers. StructFields runs Reflect once per type,
 * and the Reflector it passes in appends one entry per Field or Property call, in call order. The
 * entries then cast the void pointer back to the type, so callers must pass it in the form Cast
 * expects.
 */
#pragma once
// Field reflection, declared once per type:
//
//   struct PreloadPrefab {
//     Ref<PooledObject> prefab;
//     int preloadCount = 0;
//     static void Reflect(Reflector<PreloadPrefab>& r) {
//       r.Field("prefab", &PreloadPrefab::prefab).Field("preloadCount", &PreloadPrefab::preloadCount);
//     }
//   };
//
// The same declaration drives JSON loading, validation and template copies. Components
// and assets are also listed by name in the type registry (TypeRegistry.h).
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldTraits.h"

namespace ReflectDetail {
// The type a void pointer must have been made from: Component or Asset for classes derived from
// them, otherwise C itself.
template <class C>
using Root = std::conditional_t<std::derived_from<C, Component>, Component,
                                std::conditional_t<std::derived_from<C, Asset>, Asset, C>>;

// Goes by way of Root because a base may sit at another address than the whole object, an offset
// that a direct cast from void* would miss. Nothing is checked at run time: the object must really
// be a C.
template <class C>
C* Cast(void* p) {
  return static_cast<C*>(static_cast<Root<C>*>(p));
}
template <class C>
const C* Cast(const void* p) {
  return static_cast<const C*>(static_cast<const Root<C>*>(p));
}

template <class C, class M>
class MemberOps final : public FieldOps {
 public:
  explicit MemberOps(M C::*member) : member_(member) {}
  bool Read(void* obj, JsonView v, LoadContext& ctx) const override {
    return FieldTraits<M>::Read(v, Cast<C>(obj)->*member_, ctx);
  }
  void Copy(void* dst, const void* src) const override { Cast<C>(dst)->*member_ = Cast<C>(src)->*member_; }
  void Remap(void* obj, const RemapTable& table) const override {
    FieldTraits<M>::Remap(Cast<C>(obj)->*member_, table);
  }
  std::string Expected() const override { return FieldTraits<M>::Expected(); }

 private:
  M C::*member_;
};

template <class C, class V>
class PropertyOps final : public FieldOps {
 public:
  using Getter = V (*)(const C&);
  using Setter = void (*)(C&, V);
  PropertyOps(Getter g, Setter s) : get_(g), set_(s) {}
  bool Read(void* obj, JsonView v, LoadContext& ctx) const override {
    // Starts from the current value, and a failed read returns before the setter is called.
    V value = get_(*Cast<C>(obj));
    if (!FieldTraits<V>::Read(v, value, ctx)) return false;
    set_(*Cast<C>(obj), value);
    return true;
  }
  void Copy(void* dst, const void* src) const override { set_(*Cast<C>(dst), get_(*Cast<C>(src))); }
  // Properties take no part in remapping; a value that needs it has to be registered through
  // Field.
  void Remap(void*, const RemapTable&) const override {}
  std::string Expected() const override { return FieldTraits<V>::Expected(); }

 private:
  Getter get_;
  Setter set_;
};
}  // namespace ReflectDetail

template <class C>
class Reflector {
 public:
  explicit Reflector(std::vector<FieldInfo>& out) : out_(out) {}

  template <class M>
  Reflector& Field(std::string name, M C::*member) {
    out_.push_back({std::move(name), std::make_shared<ReflectDetail::MemberOps<C, M>>(member)});
    return *this;
  }
  // A value reached through accessors, for state kept private.
  template <class V>
  Reflector& Property(std::string name, V (*get)(const C&), void (*set)(C&, V)) {
    out_.push_back({std::move(name), std::make_shared<ReflectDetail::PropertyOps<C, V>>(get, set)});
    return *this;
  }

 private:
  std::vector<FieldInfo>& out_;
};

template <class T>
const std::vector<FieldInfo>& StructFields() {
  // Built on the first call, with thread-safe initialization, and then shared by later calls for
  // the same T.
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> f;
    Reflector<T> r(f);
    T::Reflect(r);
    return f;
  }();
  return fields;
}
