/*
 * Follows the target in LateUpdate with a damped step whose speed is carried between frames in
 * posVelocity. Setup snaps the rig into place and zeroes that speed, and the other calls fire view
 * triggers on the animator.
 */
#include "game/actors/CamController.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/actors/SmoothDamp.h"

// The push view's clip ends the push; the animator delivers on this node.
void CamController::Awake() {
  AnimationEventReceiver::Register(*this, "EndFirePush", [this](const AnimationEvent&) { EndFirePush(); });
}

void CamController::Setup(Character& character) {
  firePush = false;
  target = &character;
  if (Animator* a = anim.Get()) a->SetTrigger("Reset");
  Vector3 p = character.transform().Position();
  transform().SetPosition({p.x, 0.0f, p.z});
  posVelocity = Vector3::Zero();
}

void CamController::EnterGame() {
  // The play view needs the rig's animator; a rig without one keeps its placement.
  if (Animator* a = anim.Get()) a->SetTrigger("EnterGame");
}

void CamController::FirePush() {
  Animator* a = anim.Get();
  // Without an animator the flag must stay false: the end of the push arrives as an animation
  // event, and nothing else but Setup would clear it.
  if (!a) return;
  a->SetTrigger("FirePush");
  firePush = true;
}

void CamController::Won() {
  if (Animator* a = anim.Get()) a->SetTrigger("Won");
}

void CamController::Died() {
  if (Animator* a = anim.Get()) a->SetTrigger("Died");
}

void CamController::LateUpdate() {
  Character* t = target.Get();
  if (!t) return;
  Vector3 p = t->transform().Position();
  Vector3 goal{p.x, 0.0f, p.z};
  if (firePush) {
    Vector3 f = t->transform().Forward();
    // The flattened forward is not normalised, so a tilted character gets a shorter lead. A level
    // one facing +Z with a delta of 3 puts the goal 3 units ahead.
    goal += Vector3{f.x, 0.0f, f.z} * firePushTargetDelta;
  }
  transform().SetPosition(SmoothDamp::Step(transform().Position(), goal, posVelocity, smoothTime, Time::deltaTime));
}
