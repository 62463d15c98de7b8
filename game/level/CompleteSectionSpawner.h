#pragma once
// A section's reward: when the section is cleared a copy of `toSpawn` pops up where the
// spawner stands, and the spawner grows from nothing to full size over `spawnDuration`.
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Reflector.h"

class CompleteSectionSpawner : public Behaviour {
 public:
  Ref<Node> toSpawn;           // a template, pooled when it carries a PooledObject
  float spawnDuration = 0.0f;  // s; 0 gives full size on the first step

  // Answers the spawned copy (under the spawner's parent), or null without a template.
  Node* Spawn();

  static void Reflect(Reflector<CompleteSectionSpawner>& r) {
    r.Field("toSpawn", &CompleteSectionSpawner::toSpawn).Field("spawnDuration", &CompleteSectionSpawner::spawnDuration);
  }

 private:
  Routine Grow();
};
