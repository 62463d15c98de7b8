#pragma once
// The component and asset types that designer data may name in "$type". Each type is
// registered once, in one place (RegisterEngineTypes, and the game's own list), which
// doubles as the validator's schema. A type's fields are its base's, then its own.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"
#include "engine/data/Reflector.h"

enum class TypeKind { COMPONENT, ASSET };

struct TypeInfo {
  std::string name;
  TypeKind kind = TypeKind::COMPONENT;
  std::type_index type = typeid(void);
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;
  uint8_t hooks = 0;
  std::unique_ptr<Component> (*createComponent)() = nullptr;  // null for abstract types
  std::unique_ptr<Asset> (*createAsset)() = nullptr;
  // Checks across a component's fields once they are all read (`ValidateFields(LoadContext&) const`).
  void (*validateComponent)(const Component&, LoadContext&) = nullptr;

  const FieldInfo* FindField(std::string_view fieldName) const;
};

class TypeRegistry {
 public:
  // Registers T under `name` (defaults to its C++ name without namespaces), after Base.
  template <class T, class Base = void>
  static const TypeInfo& Register(std::string name = {}) {
    static_assert(std::derived_from<T, Component> || std::derived_from<T, Asset>,
                  "only components and assets are registered; structs reflect themselves");
    TypeInfo info;
    info.name = name.empty() ? ShortName(TypeName<T>()) : std::move(name);
    info.type = typeid(T);
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::derived_from<T, Base>);
      info.base = Find(typeid(Base));
      if (info.base) info.fields = info.base->fields;
    }
    if constexpr (requires { &T::Reflect; }) {
      Reflector<T> r(info.fields);
      T::Reflect(r);
    }
    if constexpr (std::derived_from<T, Component>) {
      info.kind = TypeKind::COMPONENT;
      info.hooks = HooksOf<T>();
      if constexpr (requires(const T& t, LoadContext& c) { t.ValidateFields(c); }) {
        info.validateComponent = [](const Component& c, LoadContext& ctx) {
          static_cast<const T&>(c).ValidateFields(ctx);
        };
      }
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.createComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
      }
    } else {
      info.kind = TypeKind::ASSET;
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.createAsset = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
      }
    }
    return Add(std::move(info));
  }

  static const TypeInfo* Find(std::type_index type);
  static const TypeInfo* FindByName(std::string_view name);
  template <class T>
  static const TypeInfo* Of() {
    return Find(typeid(T));
  }
  static std::vector<const TypeInfo*> All();
  static std::string ShortName(std::string_view qualified);

 private:
  static const TypeInfo& Add(TypeInfo info);
};
