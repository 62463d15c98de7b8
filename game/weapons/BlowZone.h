#pragma once
// While active, pushes every enemy inside a horizontal cone in front of it with a continuous
// force each physics step, fading with distance and compensated for heavy enemies. Its
// length, half-angle and force grow with the weapon's size. Enemies are pushed whatever their
// state (fallen, frozen, dead).
#include <array>

#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/IWeaponSizeHandler.h"

class BlowZone : public IWeaponSizeHandler {
 public:
  static constexpr int MAX_HITS = 128;  // colliders beyond are ignored

  float pushForce = 1.0f;         // at size 0
  float pushForceSizeInc = 1.0f;  // per unit of size
  float maxPushMass = 0.0f;       // mass at which compensation is full; 0: none
  float maxPushRatio = 1.0f;      // force multiplier at full compensation
  float maxBlowDist = 1.0f;       // length at size 0
  float maxBlowDistSizeInc = 1.0f;
  float blowAngle = 30.0f;        // half-angle at size 0, degrees
  float blowAngleSizeInc = 0.0f;  // degrees per unit of size
  Ref<ParticleSystem> blowFx;     // the visible air stream; optional

  float currentForce = 0.0f;
  float currentDist = 0.0f;
  float currentAngle = 0.0f;

  void SizeUpInternal(float prevSize, float newSize) override;
  void UpdateValues();
  // Multiplier for a body of `mass`: 1 + (maxPushRatio - 1) * clamp01(mass / maxPushMass).
  float MassRatio(float mass) const;

  void Awake() override;
  void FixedUpdate() override;

  static void Reflect(Reflector<BlowZone>& r) {
    r.Field("pushForce", &BlowZone::pushForce)
        .Field("pushForceSizeInc", &BlowZone::pushForceSizeInc)
        .Field("maxPushMass", &BlowZone::maxPushMass)
        .Field("maxPushRatio", &BlowZone::maxPushRatio)
        .Field("maxBlowDist", &BlowZone::maxBlowDist)
        .Field("maxBlowDistSizeInc", &BlowZone::maxBlowDistSizeInc)
        .Field("blowAngle", &BlowZone::blowAngle)
        .Field("blowAngleSizeInc", &BlowZone::blowAngleSizeInc)
        .Field("blowFx", &BlowZone::blowFx);
  }

 private:
  std::array<Collider*, MAX_HITS> blowingResult_{};
};
