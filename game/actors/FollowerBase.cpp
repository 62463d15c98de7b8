/*
 * Frees a base's follower when it is rescued. SetFollower and Start both lead to Subscribe, whose
 * listener runs Free; a listener left on a follower that has since been replaced does nothing.
 */
#include "game/actors/FollowerBase.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/actors/AI.h"
#include "game/toolkit/FX.h"

void FollowerBase::SetFollower(Follower& held) {
  follower = &held;
  Subscribe(held);
}

void FollowerBase::Start() {
  Vector3 world = transform().LossyScale();
  Vector3 local = transform().LocalScale();
  // Under a parent scaled -1 on x, a local 1 gives a world scale of -1; turning the local value to
  // -1 brings the world scale back to 1.
  if (world.x < 0.0f) local.x = -local.x;
  if (world.z < 0.0f) local.z = -local.z;
  transform().SetLocalScale(local);
  // A follower placed in the base by a designer frees it as well.
  if (Follower* held = follower.Get()) Subscribe(*held);
}

void FollowerBase::Subscribe(Follower& held) {
  // SetFollower and Start may both bring the same follower, which must not be listened to twice.
  if (subscribed_.Get() == &held) return;
  subscribed_ = &held;
  Ref<Follower> ref = &held;
  held.onStartFollow.Subscribe(this, [this, ref] {
    // Only the follower it holds now frees it.
    if (ref.Get() && ref.Get() == follower.Get()) Free();
  });
}

void FollowerBase::Free() {
  Follower* held = follower.Get();
  Node* parent = node().Parent();
  if (held && held->node().Parent() == &node()) {
    // The follower has to leave the hierarchy before the base is switched off below, or it would
    // go inactive with it.
    held->node().SetParent(parent ? parent->Parent() : nullptr, true);
    held->transform().SetLocalScale(Vector3::One());
  }
  node().SetActive(false);

  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    const Vector3 center = transform().Position();
    int n = world->OverlapSphereAll(center, pushAIRadius, found_);
    for (int i = 0; i < n; ++i) {
      AI* ai = found_[static_cast<std::size_t>(i)]->node().GetComponentInParent<AI>();
      Character* enemy = ai ? ai->Charac() : nullptr;
      if (!enemy) continue;
      Vector3 delta = enemy->transform().Position() - center;
      float d = delta.Magnitude();
      Vector3 dir = d > 1e-5f ? delta / d : Vector3::Zero();
      enemy->Push(dir * pushAIForce);
    }
  }
  Toolkit::FX::TryPlayInstance(activeFx.Get(), &node(), node().Parent());
}
