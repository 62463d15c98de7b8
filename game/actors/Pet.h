#pragma once
// The selected pet: a follower that joins the player when the run is built, is stepped from
// here, and celebrates once the player has won and it has come to rest. Main thread.
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/actors/Follower.h"
#include "game/actors/Player.h"
#include "game/actors/CoreBehaviour.h"

class Pet : public CoreBehaviour {
 public:
  // Slower than this (units/s) the pet counts as stopped.
  static constexpr float STOPPED_SPEED = 0.01f;

  Ref<Follower> follower;
  Ref<Player> target;

  // Right after the template is instantiated near the player (the level controller, the
  // shop's preview): sets the follower up with the level-play definition and makes it follow
  // the player, whose first follower it then is.
  void Setup(Player& player);

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  static void Reflect(Reflector<Pet>& r) { r.Field("follower", &Pet::follower).Field("target", &Pet::target); }
};
