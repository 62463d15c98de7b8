#pragma once
// The shooting enemy's gun: while its brain is awake and its body may act, it shoots every
// autoShootDelay seconds, the first shot firstShootDelay seconds after it became able to.
// A shot aims the launcher (and the brain) horizontally at the first Player among the
// colliders on the "Player" layer within aimRadius; with colliders there but none of a
// Player it still plays its sound and waits for the next shot. Once it has seen a player it
// keeps facing it. Stepped by the AIManager with the brains, not by the engine. Main thread.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Collider.h"
#include "game/actors/AI.h"
#include "game/actors/IProjectileLauncher.h"
#include "game/toolkit/PooledObjectListener.h"
#include "game/toolkit/SFX.h"

class Player;

class EnemyShooter : public Behaviour, public Toolkit::PooledObjectListener {
 public:
  Ref<AI> ai;
  float aimRadius = 10.0f;
  Ref<IProjectileLauncher> launcher;  // a ProjectileLauncher
  float firstShootDelay = 1.0f;  // seconds
  float autoShootDelay = 2.0f;   // seconds
  Toolkit::SFX shootSfx;         // played at the shooter
  float lastShoot = 0.0f;        // game clock of the last shot
  Ref<Player> detectedPlayer;

  void Shoot();

  void ManagedUpdate();
  void ManagedFixedUpdate();

  void Awake() override;
  void OnDestroy() override;
  void OnRelease() override {}
  void OnReset() override {}
  // The shot's sound plays as a child of this node: room for it in each pooled copy.
  void OnPreload() override { shootSfx.ReserveRoomIn(node(), autoShootDelay); }

  static void Reflect(Reflector<EnemyShooter>& r) {
    r.Field("ai", &EnemyShooter::ai)
        .Field("aimRadius", &EnemyShooter::aimRadius)
        .Field("launcher", &EnemyShooter::launcher)
        .Field("firstShootDelay", &EnemyShooter::firstShootDelay)
        .Field("autoShootDelay", &EnemyShooter::autoShootDelay)
        .Field("shootSfx", &EnemyShooter::shootSfx);
  }

 private:
  std::array<Collider*, 16> found_{};
  uint32_t playerMask_ = 0;
};
