/*
 * Awake hands stepping over to FixedUpdate, which splits the fixed step evenly: 0.02 s with
 * subSteps 4 runs four steps of 0.005 s.
 */
#include "game/level/PhysicSubSteps.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

void PhysicSubSteps::Awake() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetAutoSimulation(false);
}

void PhysicSubSteps::FixedUpdate() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world || subSteps <= 0) return;
  const float step = Time::fixedDeltaTime / static_cast<float>(subSteps);
  for (int32_t i = 0; i < subSteps; ++i) world->Simulate(step);
}
