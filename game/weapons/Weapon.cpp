/*
 * Runs a weapon's normal and fever attacks, its fever gauge and its size. Awake gathers the size
 * handlers and makes the gauge materials, while Setup subscribes to the attacks, whose
 * OnAttackReady leads back to AttackReady to clear the fever effects. SetFeverRatio and
 * FlashRoutine both draw on the gauge and share isFlashing to settle which one holds it.
 */
#include "game/weapons/Weapon.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Shader.h"

void Weapon::Awake() {
  // Own copies, so that filling this weapon's gauge leaves the shared materials unchanged.
  if (feverNotReadyMat) notReadyCopy_ = std::make_unique<Material>(*feverNotReadyMat);
  if (feverReadyMat) readyCopy_ = std::make_unique<Material>(*feverReadyMat);
  fireRatioId_ = Shader::PropertyToID("_FireRatio");

  std::vector<WeaponCollider*> colliders;
  node().GetComponentsInChildren(colliders, true);
  colliders_.assign(colliders.begin(), colliders.end());
  ShowGauge(notReadyCopy_.get());
  std::vector<IWeaponSizeHandler*> handlers;
  node().GetComponentsInChildren(handlers, true);
  sizeHandlers_.assign(handlers.begin(), handlers.end());
  // Old and new size are equal here: this only tells the handlers just gathered the starting size.
  SetSize(size);
  // Its sounds play as children of its node, and overlap: an attack sound outlasts several
  // attacks. Room for as many as play at once.
  node().ReserveChildren(8);
}

void Weapon::OnDestroy() {
  // The gauges must not keep pointing at the copies this weapon owns.
  for (const Ref<Renderer>& ref : feverGaugeRenderers) {
    if (Renderer* r = ref.Get(); r && feverNotReadyMat) r->SetSharedMaterial(0, feverNotReadyMat);
  }
}

void Weapon::Setup() {
  // Set directly, so the size handlers hear nothing until the next SetSize.
  size = 0.0f;
  // Repeated calls must not subscribe twice, or AttackReady would run several times per attack.
  if (setupDone_) return;
  setupDone_ = true;
  if (WeaponAttackBase* a = attackBehaviour.Get()) a->OnAttackReady.Subscribe(this, [this] { AttackReady(); });
  if (WeaponAttackBase* f = fireAttackBehaviour.Get()) f->OnAttackReady.Subscribe(this, [this] { AttackReady(); });
}

bool Weapon::CanAttack() const {
  WeaponAttackBase* a = attackBehaviour.Get();
  WeaponAttackBase* f = fireAttackBehaviour.Get();
  // Both attacks have to be ready, so neither can start during the other; a missing one does not
  // block.
  return (!a || a->CanAttack()) && (!f || f->CanAttack());
}

bool Weapon::TryAttack() {
  WeaponAttackBase* a = attackBehaviour.Get();
  if (!a || !CanAttack()) return false;
  a->Attack();
  PlaySfx(attackSfx);
  fireAttack_ = false;
  return true;
}

bool Weapon::TryAttackFever() {
  WeaponAttackBase* f = fireAttackBehaviour.Get();
  if (!f || !CanAttack()) return false;
  f->Attack();
  if (ParticleSystem* fx = feverPushFx.Get()) fx->Play();
  PlaySfx(feverPushSfx);
  fireAttack_ = true;
  return true;
}

void Weapon::AttackReady() {
  if (ParticleSystem* fx = feverReadyFx.Get(); fx && feverRatio < 1.0f && fx->IsPlaying()) fx->Stop();
  // After a drop from 1 to 0.4 the gauges still show the ready copy; this brings back the
  // not-ready one, already filled to 0.4.
  if (feverRatio < 1.0f) ShowGauge(notReadyCopy_.get());
  if (ParticleSystem* fx = feverPushFx.Get(); fx && fx->IsPlaying()) fx->Stop();
  fireAttack_ = false;
}

void Weapon::SetFeverRatio(float ratio) {
  if (isFlashing) {
    if (ParticleSystem* fx = feverReadyFx.Get()) fx->Stop();
    isFlashing = false;
  }
  const float old = feverRatio;
  if (ratio < 0.0f) {
    feverRatio = 0.0f;
    SetFill(notReadyCopy_.get(), 0.0f);
  } else if (ratio >= 1.0f) {
    feverRatio = 1.0f;
    ShowGauge(readyCopy_.get());
    SetFill(readyCopy_.get(), 1.0f);
  } else {
    // The gauges keep the material they show; AttackReady puts the not-ready one back.
    feverRatio = ratio;
    SetFill(notReadyCopy_.get(), ratio);
  }
  // Only reaching full sets off the effect and sound: 0.9 to 1.2 is clamped to 1 and plays them, a
  // repeated 1 does not.
  if (feverRatio >= 1.0f && feverRatio != old) {
    if (ParticleSystem* fx = feverReadyFx.Get(); fx && !fx->IsPlaying()) fx->Play();
    PlaySfx(feverReadySfx);
  }
}

void Weapon::SetSize(float newSize) {
  const float old = size;
  // Stored before the handlers run, so one that reads the weapon's size gets the new value.
  size = newSize;
  for (const Ref<IWeaponSizeHandler>& ref : sizeHandlers_) {
    if (IWeaponSizeHandler* h = ref.Get()) h->SizeUp(old, newSize);
  }
  Log::Info("WEAPON SIZE UP", this);
}

void Weapon::FlashFever() {
  if (node().ActiveInHierarchy()) StartRoutine(FlashRoutine());
}

Routine Weapon::FlashRoutine() {
  if (isFlashing) co_return;
  if (ParticleSystem* fx = feverReadyFx.Get()) {
    fx->Play();
    co_await WaitForSeconds(0.01f);
    // Fetched again because the effect may have been destroyed during the wait.
    if (ParticleSystem* still = feverReadyFx.Get()) still->Stop();
  }
  PlaySfx(feverReadySfx);
  isFlashing = true;
  // Fill up, then empty, in steps; a SetFeverRatio meanwhile clears isFlashing and wins.
  for (float left = FLASH_TIME; left >= 0.0f; left -= FLASH_STEP) {
    ShowGauge(notReadyCopy_.get());
    // left counts down, so the fill rises: at a quarter of FLASH_TIME left it is 0.75.
    SetFill(notReadyCopy_.get(), 1.0f - left / FLASH_TIME);
    co_await WaitForSeconds(FLASH_STEP);
    if (!isFlashing) co_return;
  }
  co_await WaitForSeconds(0.01f);
  for (float left = FLASH_TIME; left > 0.0f; left -= FLASH_STEP) {
    ShowGauge(notReadyCopy_.get());
    SetFill(notReadyCopy_.get(), left / FLASH_TIME);
    co_await WaitForSeconds(FLASH_STEP);
    if (!isFlashing) co_return;
  }
  // Puts the real ratio back: 0.6 returns to the not-ready copy at 0.6, a full gauge to the ready
  // copy.
  Material* m = feverRatio < 1.0f ? notReadyCopy_.get() : readyCopy_.get();
  ShowGauge(m);
  SetFill(m, feverRatio);
  isFlashing = false;
}

void Weapon::ShowGauge(Material* m) {
  if (!m) return;
  for (const Ref<Renderer>& ref : feverGaugeRenderers) {
    if (Renderer* r = ref.Get()) r->SetSharedMaterial(0, m);
  }
}

void Weapon::SetFill(Material* m, float fill) {
  // A material whose shader lacks the fill property is left alone.
  if (m && m->HasProperty(fireRatioId_)) m->SetFloat(fireRatioId_, fill);
}

void Weapon::PlaySfx(const Toolkit::SFX& sfx) {
  // A weapon put away (inactive) makes no sound.
  if (node().ActiveInHierarchy()) sfx.Play(&node());
}
