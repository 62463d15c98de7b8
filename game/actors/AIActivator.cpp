/*
 * Holds spawned enemies still and wakes them together. Each spawner's callback hands its enemy to
 * Freeze, which adds it to aiPool; the player's entry then walks that pool for the first effects
 * and starts WakeRoutine, which walks it again after the delay. Pool entries that no longer
 * resolve are skipped in both walks.
 */
#include "game/actors/AIActivator.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PositionConstraint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "game/toolkit/FX.h"
#include "game/actors/ForceFieldTarget.h"
#include "game/actors/Player.h"

void AIActivator::Awake() {
  for (const Ref<AISpawnPos>& ref : aiSpawners) {
    if (AISpawnPos* spawner = ref.Get()) {
      spawner->onAiSpawned.Subscribe(this, [this](AI* ai) {
        if (ai) Freeze(*ai);
      });
    }
  }
}

void AIActivator::Freeze(AI& ai) {
  if (Character* c = ai.Charac()) {
    c->CanMove = false;
    if (Collider* col = c->collider.Get()) col->SetEnabled(false);
    if (RigidBody* b = c->body.Get()) b->SetUseGravity(false);
  }
  // AI::ManagedUpdate wakes a sleeping brain by distance only while this flag is set. WakeRoutine
  // needs no flag, since it calls SetActivated itself.
  ai.autoActivate = false;
  if (MeshRenderer* simple = ai.simpleMesh.Get(); simple && frozenMat) simple->SetSharedMaterial(frozenMat);
  aiPool.push_back(&ai);
}

void AIActivator::OnTriggerEnter(Collider& other) {
  // Searches upward from the collider, so one on a child node of the player counts too.
  if (triggered || !other.node().GetComponentInParent<Player>()) return;
  for (const Ref<AI>& ref : aiPool) {
    if (AI* ai = ref.Get()) PlayTriggerFx(*ai);
  }
  StartRoutine(WakeRoutine());
  triggered = true;
}

void AIActivator::PlayTriggerFx(AI& ai) {
  Toolkit::FX* played = Toolkit::FX::TryPlayInstance(activateFromTriggerFx.Get(), &node(), node().Parent());
  if (!played) return;
  Node* copy = &played->node();
  // The effect's force fields fly with the enemy.
  std::vector<ForceFieldTarget*> targets;
  copy->GetComponentsInChildren(targets, true);
  for (ForceFieldTarget* t : targets) {
    auto* constraint = t->node().GetComponent<PositionConstraint>();
    // A constraint already on the node is reused, so only a node without one gets a new component.
    if (!constraint) constraint = t->node().AddComponent<PositionConstraint>();
    constraint->SetSources({ConstraintSource{&ai.node(), 1.0f}});
    constraint->constraintActive = true;
  }
  std::vector<ParticleSystem*> particles;
  copy->GetComponentsInChildren(particles, true);
  for (ParticleSystem* ps : particles) ps->main.startColor = ai.LookColor();
}

void AIActivator::PlayWakeFx(AI& ai) {
  Toolkit::FX* played = Toolkit::FX::TryPlayInstance(activateOnAiFx.Get(), &ai.node(), ai.node().Parent());
  if (!played) return;
  Node* copy = &played->node();
  const MeshRenderer* simple = ai.simpleMesh.Get();
  std::vector<ParticleSystem*> particles;
  copy->GetComponentsInChildren(particles, true);
  for (ParticleSystem* ps : particles) {
    // The particles take the shape of the enemy's simple mesh; without one the effect keeps its
    // own shape.
    if (simple) ps->shape.mesh = simple->GetMesh();
    ps->main.startColor = ai.LookColor();
  }
}

Routine AIActivator::WakeRoutine() {
  co_await WaitForSeconds(activationDelay);
  for (const Ref<AI>& ref : aiPool) {
    AI* ai = ref.Get();
    if (!ai) continue;
    if (Character* c = ai->Charac()) {
      // Reverses what Freeze did to the body. frozenMat is not taken off: SetActivated hides the
      // simple mesh that wears it, at once or, with instancing, shortly after.
      c->CanMove = true;
      if (Collider* col = c->collider.Get()) col->SetEnabled(true);
      if (RigidBody* b = c->body.Get()) b->SetUseGravity(true);
    }
    ai->SetActivated(true);
    PlayWakeFx(*ai);
  }
  node().SetActive(false);
}
