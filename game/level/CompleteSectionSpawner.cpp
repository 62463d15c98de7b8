/*
 * Puts an active copy of the template where the spawner stands, from its pool or newly
 * instantiated, then starts a routine that scales the spawner itself up.
 */
#include "game/level/CompleteSectionSpawner.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "game/toolkit/PoolsManager.h"

Node* CompleteSectionSpawner::Spawn() {
  Node* source = toSpawn.Get();
  Node* copy = nullptr;
  if (source) {
    Node* parent = node().Parent();
    if (auto* pooled = source->GetComponent<Toolkit::PooledObject>()) {
      if (auto* c = Toolkit::PoolsManager::InstantiatePrefab(*pooled, parent)) copy = &c->node();
    } else if ((copy = Instantiate(*source, parent))) {
      // Switched off until it has been placed, so the activation below happens at the final
      // position.
      copy->SetActive(false);
    }
  }
  if (copy) {
    copy->transform.SetPositionAndRotation(transform().Position(), transform().Rotation());
    copy->SetActive(true);
  }
  StartRoutine(Grow());
  return copy;
}

Routine CompleteSectionSpawner::Grow() {
  const float end = Time::time + spawnDuration;
  while (true) {
    co_await EndOfFrame();
    const float now = Time::time;
    if (now >= end) break;
    // With a duration of 2 s and 0.5 s left, the scale is 1 - 0.5 / 2 = 0.75.
    const float scale = spawnDuration > 0.0f ? std::clamp(1.0f - (end - now) / spawnDuration, 0.0f, 1.0f) : 1.0f;
    transform().SetLocalScale(Vector3::One() * scale);
  }
  transform().SetLocalScale(Vector3::One());
}
