#pragma once
// The shock-wave weapon's blast: its "ShockWave" animation event, with this attack's id,
// sets off the explosion.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/weapons/Explosion.h"

class ShockWaveAttack : public Behaviour {
 public:
  Ref<Explosion> explosion;
  std::string id;

  void ShockWave(const std::string& waveId) {
    if (waveId == id) Attack();
  }
  void Attack() {
    if (Explosion* e = explosion.Get()) e->Explode(nullptr);
  }

  void Awake() override;

  static void Reflect(Reflector<ShockWaveAttack>& r) {
    r.Field("explosion", &ShockWaveAttack::explosion).Field("id", &ShockWaveAttack::id);
  }
};
