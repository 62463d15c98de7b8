/*
 * Gives each object a registry slot for its lifetime and publishes the registry's storage pointer
 * and size, which Resolve reads inline.
 */
#include "engine/core/Object.h"

#include "engine/core/IndexPool.h"

namespace {

struct Registry {
  IndexPool<Object::RegistryEntry, uint32_t> entries;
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
  // Acquire may have moved the storage by growing it. Releasing a slot changes neither pointer nor
  // size, so the destructor does not publish.
  Publish();
}

void Object::Publish() {
  const Registry& r = GetRegistry();
  slots_ = r.entries.Data();
  slotCount_ = static_cast<uint32_t>(r.entries.Size());
}

Object::~Object() {
  Registry& r = GetRegistry();
  Object::RegistryEntry& e = r.entries[slot_];
  e.object = nullptr;
  ++e.generation;  // the slot's generation outlives it: stale handles stay stale
  r.entries.Release(slot_);
}

std::size_t Object::LiveCount() { return GetRegistry().entries.LiveCount(); }
