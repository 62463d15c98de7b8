/*
 * Plays an effect template by taking a pooled copy, activating it, playing it and then placing it.
 * Play runs on the copy and starts its animator, particles, sound and camera trigger in turn,
 * skipping whichever is unset. The copy keeps the sound it started in sfxInstance_.
 */
#include "game/toolkit/FX.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "game/toolkit/FXCamAnimator.h"
#include "game/toolkit/PoolsManager.h"

namespace Toolkit {

FX* FX::PlayInstance(Node* spawnPoint, Node* parent) const {
  if (!spawnPoint) spawnPoint = defaultSpawningCont.Get();
  if (!parent) parent = spawnPoint;
  // InstantiatePrefab takes a mutable template; the copy, not the template, is changed.
  FX* copy = PoolsManager::InstantiatePrefab(const_cast<FX&>(*this), parent);
  if (!copy) return nullptr;
  copy->node().SetActive(true);
  copy->Play();
  // The world pose is set after parenting, so the copy lands on the spawn point even under a
  // different parent. With a parent but no spawn point, this step is skipped.
  if (parent && spawnPoint) {
    copy->transform().SetPositionAndRotation(spawnPoint->transform.Position(), spawnPoint->transform.Rotation());
  }
  return copy;
}

FX* FX::TryPlayInstance(const FX* effect, Node* spawnPoint, Node* parent) {
  return effect ? effect->PlayInstance(spawnPoint, parent) : nullptr;
}

void FX::Play() {
  if (Animator* a = animator.Get()) a->SetTrigger("Play");
  PlayParticles();
  if (soundFx.IsSet()) sfxInstance_ = soundFx.Play(&node());
  if (!cameraTrigger.empty()) {
    // Without a main camera, or an FXCamAnimator on its node, the trigger is silently dropped.
    if (Camera* cam = Camera::Main()) {
      if (auto* fx = cam->node().GetComponent<FXCamAnimator>()) fx->Trigger(cameraTrigger);
    }
  }
}

void FX::PlayParticles() {
  if (ParticleSystem* p = particles.Get()) p->Play();
  for (const Ref<ParticleSystem>& ref : particlesArray) {
    if (ParticleSystem* p = ref.Get()) p->Play();
  }
}

void FX::StopParticles() {
  if (ParticleSystem* p = particles.Get()) p->Stop();
  for (const Ref<ParticleSystem>& ref : particlesArray) {
    if (ParticleSystem* p = ref.Get()) p->Stop();
  }
}

}  // namespace Toolkit
