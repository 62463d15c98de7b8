#include "game/actors/Pet.h"

#include "engine/physics/RigidBody.h"

void Pet::Awake() {
  if (Follower* f = follower.Get()) f->stepsCharacter = false;
}

void Pet::Setup(Player& player) {
  target = &player;
  Follower* f = follower.Get();
  if (!f) return;
  f->stepsCharacter = false;
  // Without a definition (the warning is written) the pet still follows, unset.
  if (const ::CoreDef* def = CoreDef()) f->Setup(*def);
  f->StartFollow(&player);
}

void Pet::Update() {
  Follower* f = follower.Get();
  Character* c = f ? f->Charac.Get() : nullptr;
  if (!c) return;
  c->ManagedUpdate();
  Player* player = target.Get();
  const Character* playerCharac = player ? player->charac.Get() : nullptr;
  if (c->Won || !playerCharac || !playerCharac->Won) return;
  // It celebrates only once it has stopped.
  const RigidBody* b = c->body.Get();
  if (!b || b->Velocity().Magnitude() < STOPPED_SPEED) c->SetWinner();
}

void Pet::FixedUpdate() {
  Follower* f = follower.Get();
  if (Character* c = f ? f->Charac.Get() : nullptr) c->ManagedFixedUpdate();
}
