#pragma once
// Identity of a resource type: a category of the enumeration E plus an id that tells
// several resources of one category apart. Compared by value; never changed once built.
// An absent id and "" are the same id.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Toolkit {

template <class E>
requires std::is_enum_v<E>
struct TUTypeStrId {
  E type{};
  std::string id;

  TUTypeStrId() = default;
  TUTypeStrId(E type_, std::string id_) : type(type_), id(std::move(id_)) {}

  bool operator==(const TUTypeStrId& o) const { return type == o.type && id == o.id; }

  std::size_t Hash() const {
    std::size_t h = std::hash<std::underlying_type_t<E>>{}(static_cast<std::underlying_type_t<E>>(type));
    return h ^ (std::hash<std::string>{}(id) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  }

  // Stored form: {"type": <category integer>, "id": "<id>"}.
  template <class A>
  void Serialize(A& a) {
    a.Field("type", type).Field("id", id);
  }
};

// For unordered containers keyed by any resource type.
struct TUTypeHash {
  template <class T>
  std::size_t operator()(const T& t) const {
    return t.Hash();
  }
};

}  // namespace Toolkit
