#include "game/actors/AI.h"

#include "engine/core/Node.h"
#include "game/actors/Player.h"

void AI::Awake() {
  charac_ = node().GetComponent<Character>();
  activated_ = false;
}

void AI::Setup(const CoreDef& coreDef, Player* player) {
  def_ = &coreDef;
  player_ = player;
  if (Character* c = Charac()) {
    c->Setup(coreDef);
    c->StopMoving();
  }
}

void AI::Deactivate() {
  activated_ = false;
  if (Character* c = Charac()) c->CanMove = false;
}
