#pragma once
// Base of everything a Ref<T> can point at (nodes and components).
// Each live object holds a registry slot; destroying the object bumps the
// slot's generation so that every handle to it reads as none afterwards.
#include <cstdint>
#include <string>

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the whole process, never reused.
  int GetInstanceID() const { return instanceId_; }
  uint32_t RegistrySlot() const { return slot_; }
  uint32_t RegistryGeneration() const { return slots_[slot_].generation; }

  // Resolves a (slot, generation) pair to its object, or null when that object is gone.
  // Inline: every Ref read goes through here, thousands of times a frame in a crowd.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= slotCount_) return nullptr;
    const RegistryEntry& s = slots_[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  // Asks for a slot's registry entry: a crowd loop resolves the next entries' handles soon.
  static void PrefetchEntry(uint32_t slot) {
    if (slot < slotCount_) __builtin_prefetch(&slots_[slot]);
  }
  // Number of live objects; tests use it to find leaks.
  static std::size_t LiveCount();

  // One registry entry; the registry's storage is published below after every change. Not
  // named Slot: a base member would hide any template parameter of that name in a subclass.
  struct RegistryEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
  };

 private:
  static void Publish();

  static inline const RegistryEntry* slots_ = nullptr;
  static inline uint32_t slotCount_ = 0;
  uint32_t slot_;
  int instanceId_;
};
