#pragma once
// The animation of a character, driven the same way whether it plays on the engine's state
// machine or, for crowds, on an instanced player: every parameter goes to `animator`, and
// the instancing record turns it into clips through its match table.
//
// Instancing is in use when allowed here, an instanced player is set and the global switch
// of the instanced players is on; otherwise the state machine alone animates. The wrapper
// has no frame hook of its own: its character calls ManagedUpdate every frame while the
// wrapper is enabled (a crowd costs no per-enemy hook). Main thread only.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/actors/InstancedPlayerData.h"

class AnimatorWrapper : public Behaviour {
 public:
  Ref<Animator> animator;  // optional
  InstancedPlayerData instancedPlayerData;
  bool allowInstancing = true;

  bool UseInstancing() const;

  void SetFloat(int id, float value);
  void SetBool(int id, bool value);
  void SetTrigger(int id);
  void SetFloat(std::string_view name, float value) { SetFloat(Animator::StringToHash(name), value); }
  void SetBool(std::string_view name, bool value) { SetBool(Animator::StringToHash(name), value); }
  void SetTrigger(std::string_view name) { SetTrigger(Animator::StringToHash(name)); }
  // The state machine's value (false without one).
  bool GetBool(int id) const;
  float GetFloat(int id) const;

  // The state machine runs exactly when `value` and instancing is not in use.
  void SetAnimationEnabled(bool value);
  // The sequence step of the instancing record.
  void ManagedUpdate();

  void Awake() override;

  static void Reflect(Reflector<AnimatorWrapper>& r) {
    r.Field("animator", &AnimatorWrapper::animator)
        .Field("instancedPlayerData", &AnimatorWrapper::instancedPlayerData)
        .Field("allowInstancing", &AnimatorWrapper::allowInstancing);
  }
};
