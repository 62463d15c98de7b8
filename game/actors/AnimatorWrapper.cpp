/*
 * Forwards parameter writes to the state machine and, when instancing is allowed, to the
 * instancing record as well, while reads come from the state machine alone. The writes test
 * allowInstancing rather than UseInstancing, so the record still receives them while the global
 * switch is off.
 */
#include "game/actors/AnimatorWrapper.h"

#include "engine/anim/InstancedAnimationManager.h"

void AnimatorWrapper::Awake() {
  instancedPlayerData.ResolveIds();
  if (InstancedAnimationPlayer* p = instancedPlayerData.animInstanced.Get()) {
    if (!instancedPlayerData.defaultInstancingAnimId.empty()) p->Play(instancedPlayerData.defaultInstancingAnimId);
  }
}

bool AnimatorWrapper::UseInstancing() const {
  return allowInstancing && instancedPlayerData.animInstanced &&
         InstancedAnimationManager::Instance().InstancingEnabled();
}

void AnimatorWrapper::SetFloat(int id, float value) {
  if (Animator* a = animator.Get()) a->SetFloat(id, value);
  if (allowInstancing) instancedPlayerData.OnFloat(id, value);
}

void AnimatorWrapper::SetBool(int id, bool value) {
  if (Animator* a = animator.Get()) a->SetBool(id, value);
  if (allowInstancing) instancedPlayerData.OnBool(id, value);
}

void AnimatorWrapper::SetTrigger(int id) {
  if (Animator* a = animator.Get()) a->SetTrigger(id);
  if (allowInstancing) instancedPlayerData.OnTrigger(id);
}

bool AnimatorWrapper::GetBool(int id) const {
  const Animator* a = animator.Get();
  return a && a->GetBool(id);
}

float AnimatorWrapper::GetFloat(int id) const {
  const Animator* a = animator.Get();
  return a ? a->GetFloat(id) : 0.0f;
}

void AnimatorWrapper::SetAnimationEnabled(bool value) {
  // With instancing in use the state machine is turned off even for true. The choice is made at
  // the call, so flipping the switch later has no effect here until this is called again.
  if (Animator* a = animator.Get()) a->SetEnabled(value && !UseInstancing());
}

void AnimatorWrapper::ManagedUpdate() {
  if (IsActiveAndEnabled() && allowInstancing) instancedPlayerData.Step();
}
