#include "engine/core/Object.h"

#include "engine/core/IndexPool.h"

namespace {

struct Entry {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  IndexPool<Entry, uint32_t> entries;
  int nextInstanceId = 1;
};

Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& r = GetRegistry();
  slot_ = r.entries.Acquire();
  r.entries[slot_].object = this;
  instanceId_ = r.nextInstanceId++;
}

Object::~Object() {
  Registry& r = GetRegistry();
  Entry& e = r.entries[slot_];
  e.object = nullptr;
  ++e.generation;  // the slot's generation outlives it: stale handles stay stale
  r.entries.Release(slot_);
}

uint32_t Object::RegistryGeneration() const { return GetRegistry().entries[slot_].generation; }

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  Registry& r = GetRegistry();
  if (slot >= r.entries.Size()) return nullptr;
  const Entry& e = r.entries[slot];
  return e.generation == generation ? e.object : nullptr;
}

std::size_t Object::LiveCount() { return GetRegistry().entries.LiveCount(); }
