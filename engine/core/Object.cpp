#include "engine/core/Object.h"

#include <vector>

namespace {

struct Entry {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Entry> entries;
  std::vector<uint32_t> freeSlots;
  std::size_t live = 0;
  int nextInstanceId = 1;
};

Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& r = GetRegistry();
  if (!r.freeSlots.empty()) {
    slot_ = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(r.entries.size());
    r.entries.emplace_back();
  }
  r.entries[slot_].object = this;
  ++r.live;
  instanceId_ = r.nextInstanceId++;
}

Object::~Object() {
  Registry& r = GetRegistry();
  Entry& e = r.entries[slot_];
  e.object = nullptr;
  ++e.generation;
  r.freeSlots.push_back(slot_);
  --r.live;
}

uint32_t Object::RegistryGeneration() const { return GetRegistry().entries[slot_].generation; }

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  Registry& r = GetRegistry();
  if (slot >= r.entries.size()) return nullptr;
  const Entry& e = r.entries[slot];
  return e.generation == generation ? e.object : nullptr;
}

std::size_t Object::LiveCount() { return GetRegistry().live; }
