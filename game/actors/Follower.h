#pragma once
// A follower waiting in the level to be rescued. It stands still calling for help until the
// player touches its activation volume; then it joins the player's list and follows over the
// navigation mesh (agent type 1), shielded on the "FollowerProtected" layer for a while.
//
// States: waiting (kinematic, "SOS", protected layer, activation volume on) -> following and
// protected (protectedDuration) -> following -> saved (a winner on the last finish target),
// dead (converted or fallen), or put back behind its target when it lags too far.
//
// It steps its own Character every frame and physics step unless its owner does (the pet).
// Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/SFX.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/actors/Character.h"

class CoreDef;
class Node;
class Player;

class Follower : public Behaviour {
 public:
  // The navigation settings' entry the followers walk on.
  static constexpr int AGENT_TYPE = 1;
  // Mesh points farther than this from the follower (or from the spot behind its target)
  // are not looked at.
  static constexpr float NAV_SAMPLE_DIST = 5.0f;

  // Designer data.
  Ref<Character> Charac;
  float minFollowDist = 1.5f;   // distance kept to the player
  float slowdownDist = 3.0f;    // closer than this it slows down
  Ref<Collider> activationCollider;  // trigger the player touches to start following
  Ref<Renderer> renderer;       // slot 0 gets the waiting or following look
  const Material* waitingMat = nullptr;
  const Material* followingMat = nullptr;
  float protectedDuration = 2.0f;  // s on "FollowerProtected" after the rescue
  float maxFollowTeleportDistance = 15.0f;  // beyond this it reappears behind its target
  float teleportBehindTargetDist = 2.0f;
  float forceRepathDistanceRatio = 1.0f;  // re-plan when the path ends this many times d from the target
  bool mustReachTarget = true;  // the section end waits for it; it walks onto the last finish target
  bool aiTarget = true;         // enemies chase it when it is the player's first follower

  Toolkit::SFX rescueSfx;  // played when it starts following the player; optional
  Event<> onStartFollow;
  Event<> onConvert;

  // Run-time state.
  Ref<Player> following;
  Ref<NavMeshAgent> agent;  // created on first use
  float unprotectTime = -1.0f;  // game clock; -1 when not protected
  bool stepsCharacter = true;   // false when an owner (the pet) steps the character

  // After instantiation (the level controller, the pet): waiting, protected, facing -z.
  void Setup(const CoreDef& def);
  // Nothing for none.
  void StartFollow(Player* player);
  // Dies at once and raises onConvert; designer-wired events call it. A dead follower
  // converts into nothing.
  void Convert();
  // The last finish target it stands in when it must reach it, else the followed player.
  Node* GetTarget() const;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Reflector<Follower>& r) {
    r.Field("Charac", &Follower::Charac)
        .Field("minFollowDist", &Follower::minFollowDist)
        .Field("slowdownDist", &Follower::slowdownDist)
        .Field("activationCollider", &Follower::activationCollider)
        .Field("renderer", &Follower::renderer)
        .Field("waitingMat", &Follower::waitingMat)
        .Field("followingMat", &Follower::followingMat)
        .Field("protectedDuration", &Follower::protectedDuration)
        .Field("maxFollowTeleportDistance", &Follower::maxFollowTeleportDistance)
        .Field("teleportBehindTargetDist", &Follower::teleportBehindTargetDist)
        .Field("forceRepathDistanceRatio", &Follower::forceRepathDistanceRatio)
        .Field("mustReachTarget", &Follower::mustReachTarget)
        .Field("aiTarget", &Follower::aiTarget)
        .Field("rescueSfx", &Follower::rescueSfx);
  }

 private:
  void Follow();
  // Plans toward `target` from the nearest mesh point; the first call places the follower
  // on the mesh and creates the agent.
  void UpdatePath(Vector3 target);
  void CreateAgent();
  void TeleportNearTarget(const Node& target);
  bool SampleMesh(Vector3 around, Vector3& onMesh) const;
  void SetMainLayer(const char* layerName);
  void SetLook(const Material* material);

  int sosId_ = 0;
};
