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
  uint32_t RegistryGeneration() const;

  // Resolves a (slot, generation) pair to its object, or null when that object is gone.
  static Object* Resolve(uint32_t slot, uint32_t generation);
  // Number of live objects; tests use it to find leaks.
  static std::size_t LiveCount();

 private:
  uint32_t slot_;
  int instanceId_;
};
