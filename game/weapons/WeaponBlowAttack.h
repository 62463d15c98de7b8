#pragma once
// A blow: every enemy inside a capsule in front of the attack's node gets an instant velocity
// change along the node's forward, falling off with its horizontal distance; the attack is
// ready again attackDuration seconds later.
//   ready (lastAttackTime -1) --Attack--> blowing --attackDuration passed--> ready
#include <array>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Collider.h"
#include "game/weapons/WeaponAttackBase.h"
#include "game/toolkit/FX.h"

class WeaponBlowAttack : public WeaponAttackBase {
 public:
  static constexpr int MAX_HITS = 128;       // colliders beyond are ignored

  float attackDuration = 0.5f;  // seconds until it reports ready
  float blowSpeed = 1.0f;       // velocity change at the weapon, units/s
  float maxBlowDist = 1.0f;     // capsule length and fall-off distance [Limit: > 0]
  float blowRadius = 1.0f;      // capsule radius
  Ref<Toolkit::FX> fx;                 // effect template played at each attack; optional
  float lastAttackTime = -1.0f;  // game clock of the attack; -1 when ready

  bool CanAttack() override { return lastAttackTime < 0.0f; }
  // How many colliders the last blow pushed (for tests and debugging).
  int LastPushedCount() const { return lastPushed_; }

  void Update() override;

  static void Reflect(Reflector<WeaponBlowAttack>& r) {
    r.Field("attackDuration", &WeaponBlowAttack::attackDuration)
        .Field("blowSpeed", &WeaponBlowAttack::blowSpeed)
        .Field("maxBlowDist", &WeaponBlowAttack::maxBlowDist)
        .Field("blowRadius", &WeaponBlowAttack::blowRadius)
        .Field("fx", &WeaponBlowAttack::fx);
  }

 protected:
  void AttackInternal() override;

 private:
  std::array<Collider*, MAX_HITS> castResults_{};
  int lastPushed_ = 0;
};
