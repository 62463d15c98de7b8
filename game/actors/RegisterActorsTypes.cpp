/*
 * Gives the type registry the actor behaviours listed below, pairing each class with its base and
 * a name. Registration is an explicit call, so nothing here is registered until
 * RegisterActorsTypes runs.
 */
#include "game/actors/RegisterActorsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/actors/CamController.h"
#include "game/actors/Character.h"
#include "game/actors/Enemy.h"
#include "game/actors/FallingCrowdSoundManager.h"
#include "game/actors/FinalTarget.h"
#include "game/actors/Follower.h"
#include "game/actors/ForceFieldTarget.h"
#include "game/actors/HitZone.h"
#include "game/actors/InputController.h"
#include "game/actors/Mover.h"
#include "game/actors/Pickup.h"
#include "game/actors/PickupPicker.h"
#include "game/actors/PlacementRandomizers.h"
#include "game/actors/Player.h"
#include "game/actors/PushZone.h"
#include "game/actors/Rotator.h"
#include "game/actors/Trap.h"
#include "game/actors/TrapTrigger.h"

// A new row needs the header of its class included above, since the class is a template argument.
// The name is a separate string literal: renaming a class does not change it, and whatever looks
// the type up by name depends on that text.
void RegisterActorsTypes() {
  TypeRegistry::Register<Character, Behaviour>("Character");
  TypeRegistry::Register<Player, Behaviour>("Player");
  TypeRegistry::Register<HitZone, Behaviour>("HitZone");
  TypeRegistry::Register<Enemy, Behaviour>("Enemy");
  TypeRegistry::Register<Follower, Behaviour>("Follower");
  TypeRegistry::Register<InputController, Behaviour>("InputController");
  TypeRegistry::Register<CamController, Behaviour>("CamController");
  TypeRegistry::Register<FinalTarget, Behaviour>("FinalTarget");
  TypeRegistry::Register<Trap, Behaviour>("Trap");
  TypeRegistry::Register<TrapTrigger, Behaviour>("TrapTrigger");
  TypeRegistry::Register<PushZone, Behaviour>("PushZone");
  TypeRegistry::Register<Pickup, Behaviour>("Pickup");
  TypeRegistry::Register<PickupPicker, Behaviour>("PickupPicker");
  // The pin on an effect and the anchor it aims at are separate components, so both need a row.
  TypeRegistry::Register<ForceFieldTarget, Behaviour>("ForceFieldTarget");
  TypeRegistry::Register<ForceFieldTargetPos, Behaviour>("ForceFieldTargetPos");
  TypeRegistry::Register<FallingCrowdSoundManager, Behaviour>("FallingCrowdSoundManager");
  // This row, the next one and Disabler share one header, PlacementRandomizers.h.
  TypeRegistry::Register<CircleRandomizer, Behaviour>("CircleRandomizer");
  TypeRegistry::Register<RectRandomizer, Behaviour>("RectRandomizer");
  TypeRegistry::Register<Rotator, Behaviour>("Rotator");
  TypeRegistry::Register<Mover, Behaviour>("Mover");
  TypeRegistry::Register<Disabler, Behaviour>("Disabler");
}
