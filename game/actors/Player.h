#pragma once
// The behaviour on the player's character template: steps its Character every frame and
// physics step, keeps the followers in the order they joined, lets enemies shove it through
// its hit zone, and installs the victory dance. Main thread.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/actors/Character.h"
#include "game/actors/Follower.h"
#include "game/actors/HitZone.h"

class AnimationClip;
class FinalTarget;

class Player : public Behaviour {
 public:
  Ref<Character> charac;
  const AnimationClip* victoryDanceOriginialClip = nullptr;
  // The follower list or a follower's target state changed.
  Event<> onFollowersUpdated;

  const std::vector<Ref<Follower>>& Followers() const { return followers_; }
  // Nothing when already listed.
  void AddFollower(Follower& follower);
  void RemoveFollower(Follower& follower);
  // Called with the level for each follower placed, so that rescuing it in play allocates nothing.
  void MakeRoomFor(Follower& follower);
  // Every follower that must reach the target stands on it; true with none.
  bool AllFollowersOnTarget(const FinalTarget* target) const;
  // The dance clip replaces victoryDanceOriginialClip (the dance definition comes with items).
  void SetVictory(const AnimationClip* danceClip);
  // The weapon-size stat's value; the level controller gives it to the held weapon.
  void SetSizeIncrease(float increase);
  float SizeIncrease() const { return sizeIncrease_; }

  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

  static void Reflect(Reflector<Player>& r) {
    r.Field("charac", &Player::charac).Field("victoryDanceOriginialClip", &Player::victoryDanceOriginialClip);
  }

 private:
  std::vector<Ref<Follower>> followers_;
  std::size_t placed_ = 0;  // followers made room for
  float sizeIncrease_ = 0.0f;
};
