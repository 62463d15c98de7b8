#pragma once
// A projectile that catches every enemy entering its trigger, lifts and spins it around the
// funnel, and throws it out when its catch time is over or when the tornado ends. A caught
// enemy is dead from the catch (its onDie fires then); its object goes later.
//   record: caught --catchDuration passed, or the projectile disabled--> free --> removed
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/AI.h"
#include "game/toolkit/PooledObjectListener.h"
#include "game/weapons/Projectile.h"

class Tornado : public Behaviour, public Toolkit::PooledObjectListener {
 public:
  struct AIHandler {
    Ref<AI> ai;
    float catchTime = 0.0f;
    float rotationSpeed = 0.0f;  // degrees per second
    float moveUpSpeed = 0.0f;    // units per second
    float catchDuration = 0.0f;  // seconds
    bool free = false;
    Vector3 prevPos{};  // the funnel's position at the previous physics step
  };

  Tornado() { ais_.reserve(INITIAL_CATCHES); }  // when the copy is made: pooled copies wake in play

  Ref<Projectile> projectile;
  Ref<ParticleSystem> particle;  // the funnel; stopped when the tornado ends
  float catchDurationMin = 1.0f;
  float catchDurationMax = 1.5f;
  float moveUpSpeedMin = 1.0f;
  float moveUpSpeedMax = 2.0f;
  float rotationSpeedMin = 180.0f;
  float rotationSpeedMax = 360.0f;
  float ejectionSpeed = 8.0f;  // velocity change of the throw-out

  const std::vector<AIHandler>& Caught() const { return ais_; }
  void Catch(AI& ai);
  void ReleaseAll();

  void Awake() override;
  void OnRelease() override {}
  // Its catches of the last flight were thrown out when it ended.
  void OnReset() override { ais_.clear(); }
  // Room for the listener Awake subscribes, so that the first launch allocates nothing.
  void OnPreload() override {
    if (Projectile* p = projectile.Get()) p->onDisable.Reserve(1);
  }
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Reflector<Tornado>& r) {
    r.Field("projectile", &Tornado::projectile)
        .Field("particle", &Tornado::particle)
        .Field("catchDurationMin", &Tornado::catchDurationMin)
        .Field("catchDurationMax", &Tornado::catchDurationMax)
        .Field("moveUpSpeedMin", &Tornado::moveUpSpeedMin)
        .Field("moveUpSpeedMax", &Tornado::moveUpSpeedMax)
        .Field("rotationSpeedMin", &Tornado::rotationSpeedMin)
        .Field("rotationSpeedMax", &Tornado::rotationSpeedMax)
        .Field("ejectionSpeed", &Tornado::ejectionSpeed);
  }

 private:
  static constexpr std::size_t INITIAL_CATCHES = 32;
  void Release(AIHandler& h);

  std::vector<AIHandler> ais_;  // reserved once; grows only past the largest catch seen
};
