#pragma once
// The root behaviour of a weapon template: a normal and a fever attack, the fever gauge shown
// on some of its renderers, and the size that grows with the weapon-size stat and pickups.
//
// Attack state: ready (CanAttack) -> normal attack (TryAttack) or fever attack (TryAttackFever,
// FireAttack true) -> ready again when an attack behaviour raises OnAttackReady (AttackReady).
// Gauge: not ready (fill follows the fever ratio) -> ready (ratio reaches 1: ready material,
// effect and sound) -> not ready once the fever attack is over.
//
// Sounds are SFX records played at the weapon's node; effects and sounds left unset play
// nothing. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/toolkit/SFX.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/weapons/IWeaponSizeHandler.h"
#include "game/weapons/WeaponAttackBase.h"
#include "game/weapons/WeaponCollider.h"

class Weapon : public Behaviour {
 public:
  static constexpr float FLASH_TIME = 0.17f;
  static constexpr float FLASH_STEP = 0.03f;

  // Designer data.
  float hitImpulse = 0.0f;  // push given to an enemy a weapon collider touches
  Ref<WeaponAttackBase> attackBehaviour;
  Ref<WeaponAttackBase> fireAttackBehaviour;
  std::vector<Ref<Renderer>> feverGaugeRenderers;  // slot 0 shows the gauge
  const Material* feverNotReadyMat = nullptr;
  const Material* feverReadyMat = nullptr;
  Ref<ParticleSystem> feverReadyFx;  // optional
  Ref<ParticleSystem> feverPushFx;   // optional
  Toolkit::SFX feverReadySfx;
  Toolkit::SFX feverPushSfx;
  Toolkit::SFX attackSfx;
  bool specialAttackAnim = false;  // the holder plays its "Attack" trigger
  float size = 0.0f;  // the template's value applies at creation; Setup resets it to 0

  // Run-time state.
  float feverRatio = 0.0f;
  bool isFlashing = false;
  bool FireAttack() const { return fireAttack_; }
  const std::vector<Ref<WeaponCollider>>& Colliders() const { return colliders_; }
  const std::vector<Ref<IWeaponSizeHandler>>& SizeHandlers() const { return sizeHandlers_; }
  // The per-weapon copies the gauges show; null without a designer material.
  Material* NotReadyMaterial() const { return notReadyCopy_.get(); }
  Material* ReadyMaterial() const { return readyCopy_.get(); }

  // Right after the holder made the copy: size 0 (handlers are not told), attacks wired.
  void Setup();
  // Both attack behaviours are ready (a missing one counts as ready).
  bool CanAttack() const;
  bool TryAttack();
  bool TryAttackFever();
  void AttackReady();
  // ratio is the gauge's fill, clamped to 0..1 by the caller (out-of-range values are clamped).
  void SetFeverRatio(float ratio);
  // Absolute: every size handler is told (old, newSize).
  void SetSize(float newSize);
  void SizeUp() { SetSize(size + 1.0f); }
  // Sweeps the gauge up and down once; a SetFeverRatio cancels it.
  void FlashFever();

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(Reflector<Weapon>& r) {
    r.Field("hitImpulse", &Weapon::hitImpulse)
        .Field("attackBehaviour", &Weapon::attackBehaviour)
        .Field("fireAttackBehaviour", &Weapon::fireAttackBehaviour)
        .Field("feverGaugeRenderers", &Weapon::feverGaugeRenderers)
        .Field("feverNotReadyMat", &Weapon::feverNotReadyMat)
        .Field("feverReadyMat", &Weapon::feverReadyMat)
        .Field("feverReadyFx", &Weapon::feverReadyFx)
        .Field("feverPushFx", &Weapon::feverPushFx)
        .Field("feverReadySfx", &Weapon::feverReadySfx)
        .Field("feverPushSfx", &Weapon::feverPushSfx)
        .Field("attackSfx", &Weapon::attackSfx)
        .Field("specialAttackAnim", &Weapon::specialAttackAnim)
        .Field("size", &Weapon::size);
  }

 private:
  void ShowGauge(Material* m);
  void SetFill(Material* m, float fill);
  void PlaySfx(const Toolkit::SFX& sfx);
  Routine FlashRoutine();

  bool fireAttack_ = false;
  bool setupDone_ = false;
  int fireRatioId_ = 0;
  std::unique_ptr<Material> notReadyCopy_;
  std::unique_ptr<Material> readyCopy_;
  std::vector<Ref<WeaponCollider>> colliders_;
  std::vector<Ref<IWeaponSizeHandler>> sizeHandlers_;
};
