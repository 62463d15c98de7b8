#pragma once
// Weak handle to a node or component. Reads as none once its target is destroyed,
// so it is safe to keep across frames (a raw pointer is not).
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like assigning an object to a field
    if (target) {
      slot_ = target->RegistrySlot();
      generation_ = target->RegistryGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    static_assert(std::is_base_of_v<Object, std::remove_const_t<T>>, "Ref<T> targets nodes and components");
    if (slot_ == NONE) return nullptr;
    Object* o = Object::Resolve(slot_, generation_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  // A hint that Get is called soon: its registry entry is fetched meanwhile.
  void Prefetch() const {
    if (slot_ != NONE) Object::PrefetchEntry(slot_);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { slot_ = NONE; generation_ = 0; }

  // Two handles are equal when they were made from the same object (live or not).
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  static constexpr uint32_t NONE = UINT32_MAX;
  uint32_t slot_ = NONE;
  uint32_t generation_ = 0;
};
