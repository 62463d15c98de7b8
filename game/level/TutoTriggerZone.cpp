/*
 * Passes the zone's id to the tutorial when the entering collider belongs to a Player; other
 * colliders are ignored.
 */
#include "game/level/TutoTriggerZone.h"

#include "engine/physics/Collider.h"
#include "game/actors/Player.h"
#include "game/level/TutoController.h"

void TutoTriggerZone::OnTriggerEnter(Collider& other) {
  if (!other.node().GetComponentInParent<Player>()) return;
  if (TutoController* tuto = TutoController::Instance()) tuto->OnEnterZone(id);
}
