#pragma once
// The camera rig: its node glides after the followed character on the ground plane (height
// 0) with a critically damped follow; the camera sits under it, and the optional animator
// frames the views through the triggers "Reset", "EnterGame", "FirePush", "Won", "Died".
// Main thread.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"
#include "game/actors/Character.h"

class CamController : public Behaviour {
 public:
  float smoothTime = 0.2f;  // seconds
  Ref<Animator> anim;       // optional
  float firePushTargetDelta = 0.0f;  // how far ahead the rig aims during a fever push
  Ref<Character> target;
  Vector3 posVelocity{};
  bool firePush = false;

  // Snaps to the character: no glide from the previous run.
  void Setup(Character& character);
  void EnterGame();
  void FirePush();
  // Called by an animation event at the end of the push view.
  void EndFirePush() { firePush = false; }
  void Won();
  void Died();

  void Awake() override;
  void LateUpdate() override;

  static void Reflect(Reflector<CamController>& r) {
    r.Field("smoothTime", &CamController::smoothTime)
        .Field("anim", &CamController::anim)
        .Field("firePushTargetDelta", &CamController::firePushTargetDelta);
  }
};
