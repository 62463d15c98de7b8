/*
 * Steps the character and keeps the follower list. AddFollower listens to three events of the
 * follower's character: death leads to RemoveFollower, while reaching or leaving a target only
 * raises onFollowersUpdated. MakeRoomFor belongs before the join, at placement, so that the
 * storage is ready by then.
 */
#include "game/actors/Player.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/actors/Enemy.h"
#include "game/actors/FinalTarget.h"

void Player::Update() {
  if (Character* c = charac.Get()) c->ManagedUpdate();
}

void Player::FixedUpdate() {
  if (Character* c = charac.Get()) c->ManagedFixedUpdate();
}

void Player::AddFollower(Follower& follower) {
  for (const Ref<Follower>& f : followers_) {
    // Leaving here on a duplicate also keeps the three listeners below from being subscribed
    // twice.
    if (f.Get() == &follower) return;
  }
  followers_.push_back(&follower);
  if (Character* c = follower.Charac.Get()) {
    // The listener outlives this call, so it holds a Ref and checks it when the character dies.
    Ref<Follower> ref = &follower;
    c->onDie.Subscribe(this, [this, ref] {
      if (Follower* f = ref.Get()) RemoveFollower(*f);
    });
    c->onReachTarget.Subscribe(this, [this] { onFollowersUpdated.Invoke(); });
    c->onLeaveTarget.Subscribe(this, [this] { onFollowersUpdated.Invoke(); });
  }
  onFollowersUpdated.Invoke();
}

void Player::MakeRoomFor(Follower& follower) {
  // Counts placements, not joins: the third follower placed reserves three entries even if nobody
  // has joined yet.
  followers_.reserve(++placed_);  // every follower placed may join
  if (Character* c = follower.Charac.Get()) {
    // The three listeners AddFollower subscribes.
    c->onDie.Reserve(1);
    c->onReachTarget.Reserve(1);
    c->onLeaveTarget.Reserve(1);
  }
}

void Player::RemoveFollower(Follower& follower) {
  // Entries whose follower no longer exists are swept out in the same pass.
  std::erase_if(followers_, [&](const Ref<Follower>& f) { return !f || f.Get() == &follower; });
  onFollowersUpdated.Invoke();
}

bool Player::AllFollowersOnTarget(const FinalTarget* target) const {
  for (const Ref<Follower>& ref : followers_) {
    const Follower* f = ref.Get();
    if (!f || !f->mustReachTarget) continue;
    const Character* c = f->Charac.Get();
    // A required follower without a character counts as not arrived.
    if (!c || c->OnTarget.Get() != target) return false;
  }
  return true;
}

void Player::SetVictory(const AnimationClip* danceClip) {
  if (Character* c = charac.Get()) c->OverrideAnim(victoryDanceOriginialClip, danceClip);
}

void Player::SetSizeIncrease(float increase) { sizeIncrease_ = increase; }

void Player::OnCollisionEnter(const Collision& collision) {
  if (collision.contactCount == 0) return;
  const ContactPoint& contact = collision.GetContact(0);
  if (!contact.thisCollider || !contact.otherCollider) return;
  // The hit zone must sit on the touching collider's own node, whereas the enemy may be on a
  // parent of the other collider.
  if (!contact.thisCollider->node().GetComponent<HitZone>()) return;
  Enemy* enemy = contact.otherCollider->node().GetComponentInParent<Enemy>();
  Character* c = charac.Get();
  if (!enemy || !c) return;
  Vector3 delta = transform().Position() - enemy->transform().Position();
  float d = delta.Magnitude();
  // Nearly coincident positions have no usable direction; zero avoids the division and makes the
  // push zero.
  Vector3 dir = d > 1e-5f ? delta / d : Vector3::Zero();
  c->Push(dir * enemy->pushPlayerForce);
}
