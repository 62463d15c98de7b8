/*
 * Carries a follower from waiting to rescued and then steers it after its target. Setup puts it
 * into the waiting state, a player's touch leads to StartFollow, and from then on Update runs
 * Follow, which writes a direction and strength into the Character's movement and leaves the
 * moving to it. UpdatePath keeps the agent's plan current; the agent reference stays empty until a
 * mesh point is first found. Awake must run before Setup and StartFollow, because both pass the
 * animator hash it computes.
 */
#include "game/actors/Follower.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/math/Vector2.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/FinalTarget.h"
#include "game/actors/Player.h"

namespace {

// Unit vector from `from` toward `to`; zero when they (nearly) meet.
Vector3 UnitToward(Vector3 from, Vector3 to) {
  Vector3 delta = to - from;
  float d = delta.Magnitude();
  return d > 1e-5f ? delta / d : Vector3::Zero();
}

}  // namespace

void Follower::Awake() { sosId_ = Animator::StringToHash("SOS"); }

void Follower::Setup(const CoreDef& def) {
  Character* c = Charac.Get();
  if (c) {
    c->Setup(def);
    c->CanMove = true;
  }
  if (Collider* trigger = activationCollider.Get()) trigger->SetEnabled(true);
  SetLook(waitingMat);
  if (RigidBody* b = c ? c->body.Get() : nullptr) {
    // The speculative mode goes in before the body turns kinematic, and StartFollow undoes the two
    // in the opposite order, so the dynamic mode is set only on a non-kinematic body.
    b->SetCollisionDetectionMode(CollisionDetectionMode::CONTINUOUS_SPECULATIVE);
    b->SetKinematic(true);
  }
  if (AnimatorWrapper* a = c ? c->anim.Get() : nullptr) a->SetBool(sosId_, true);
  transform().SetForward(Vector3::Back());
  SetMainLayer("FollowerProtected");
  // Made with the level, disabled: the rescue in play then only enables it (CreateAgent).
  if (!node().GetComponent<NavMeshAgent>()) node().AddComponent<NavMeshAgent>()->SetEnabled(false);
}

void Follower::StartFollow(Player* player) {
  if (!player) return;
  following = player;
  player->AddFollower(*this);
  if (Collider* trigger = activationCollider.Get()) trigger->SetEnabled(false);
  SetLook(followingMat);
  Character* c = Charac.Get();
  if (RigidBody* b = c ? c->body.Get() : nullptr) {
    b->SetKinematic(false);
    b->SetCollisionDetectionMode(CollisionDetectionMode::CONTINUOUS_DYNAMIC);
  }
  if (AnimatorWrapper* a = c ? c->anim.Get() : nullptr) a->SetBool(sosId_, false);
  rescueSfx.Play(&node());
  onStartFollow.Invoke();
  // Follow checks this time against the clock: rescued at 10 s with a duration of 2, the follower
  // leaves the protected layer in the first frame at or after 12 s.
  unprotectTime = Time::time + protectedDuration;
}

void Follower::Convert() {
  Character* c = Charac.Get();
  // Converting twice, or after a fall, would put a second enemy in a place nobody stands.
  if (!c || c->Dead) return;
  c->DieNow(0.0f);
  onConvert.Invoke();
}

Node* Follower::GetTarget() const {
  const Character* c = Charac.Get();
  if (mustReachTarget && c) {
    if (FinalTarget* target = c->OnTarget.Get(); target && target->last) return &target->node();
  }
  Player* player = following.Get();
  return player ? &player->node() : nullptr;
}

void Follower::Update() {
  // Follow goes first so that ManagedUpdate steps with the movement chosen in this same frame.
  if (following) Follow();
  if (stepsCharacter) {
    if (Character* c = Charac.Get()) c->ManagedUpdate();
  }
}

void Follower::FixedUpdate() {
  if (!stepsCharacter) return;
  if (Character* c = Charac.Get()) c->ManagedFixedUpdate();
}

void Follower::OnTriggerEnter(Collider& other) {
  // Rescued once: a later touch must not pay for it again. A dead follower would hold up the
  // section end for ever.
  if (following || (Charac && Charac->Dead)) return;
  if (Player* player = other.node().GetComponentInParent<Player>()) StartFollow(player);
}

void Follower::Follow() {
  Character* c = Charac.Get();
  Player* player = following.Get();
  if (!c || !player || c->Dead) return;
  if (unprotectTime >= 0.0f && Time::time >= unprotectTime) {
    SetMainLayer("Follower");
    unprotectTime = -1.0f;
  }
  const Node* t = GetTarget();
  if (!t) return;
  const Vector3 position = transform().Position();
  const Vector3 targetPos = t->transform.Position();
  const float d = Vector3::Distance(position, targetPos);
  const Character* playerCharac = player->charac.Get();
  // On the finish target it closes in completely.
  const float kept = playerCharac && playerCharac->OnTarget ? 0.0f : minFollowDist;

  if (d > maxFollowTeleportDistance) {
    TeleportNearTarget(*t);
    UpdatePath(targetPos);
    return;
  }
  if (d < kept) {
    // Close enough: only turn to face the target.
    Vector3 dir = UnitToward(position, targetPos);
    // Tiny but not zero: the vector still carries a direction while asking for next to no travel.
    c->movement = Vector2{dir.x, dir.z} * 0.0001f;
    c->Moving = true;
    return;
  }
  NavMeshAgent* a = agent.Get();
  if (!a) {
    UpdatePath(targetPos);
    return;
  }
  a->SetNextPosition(position);
  // The allowed drift shrinks with the distance: at ratio 1, a follower 10 away re-plans once the
  // target is more than 10 from the path's end, one 2 away already beyond 2.
  if (Vector3::Distance(a->Destination(), targetPos) > d * forceRepathDistanceRatio || !a->HasPath() ||
      a->PathStatus() == NavMeshPathStatus::PATH_INVALID || a->IsPathStale()) {
    UpdatePath(targetPos);
  }
  // A partial path counts as none: the follower stands still instead of walking toward a dead end.
  if (!a->HasPath() || a->PathStatus() != NavMeshPathStatus::PATH_COMPLETE) {
    c->StopMoving();
    return;
  }
  Vector3 dir = UnitToward(position, a->SteeringTarget());
  Vector2 move{dir.x, dir.z};
  // d is at least kept here, so the factor runs from 0 to 1 and equal distances cannot divide by
  // zero. With 1.5 kept and slowdown at 3, a distance of 2.25 gives 0.75 / 1.5, half strength.
  if (d < slowdownDist) move = move * ((d - kept) / (slowdownDist - kept));
  c->Moving = true;
  c->movement = move;
}

bool Follower::SampleMesh(Vector3 around, Vector3& onMesh) const {
  const NavigationSystem* nav = NavigationSystem::Current();
  if (!nav) return false;
  const int agentType = nav->IsAgentTypeValid(AGENT_TYPE) ? AGENT_TYPE : NavigationSystem::ALL_AGENT_TYPES;
  NavMeshHit hit;
  if (!nav->SamplePosition(around, hit, NAV_SAMPLE_DIST, agentType)) return false;
  onMesh = hit.position;
  return true;
}

void Follower::UpdatePath(Vector3 target) {
  Vector3 onMesh;
  if (!SampleMesh(transform().Position(), onMesh)) return;
  if (!agent) {
    // The node goes onto the mesh before the agent is enabled, so that the agent starts there, and
    // is written again afterwards so that it ends on that point whatever enabling did.
    transform().SetPosition(onMesh);
    CreateAgent();
    transform().SetPosition(onMesh);
  }
  NavMeshAgent* a = agent.Get();
  if (!a) return;
  a->Warp(transform().Position());
  if (a->IsOnNavMesh()) a->SetDestination(target);
}

void Follower::CreateAgent() {
  NavMeshAgent* a = node().GetComponent<NavMeshAgent>();
  if (!a) a = node().AddComponent<NavMeshAgent>();
  // The agent only plans and answers corners: the follower moves and turns itself.
  a->SetStoppingDistance(0.1f);
  a->SetAgentTypeIndex(AGENT_TYPE);
  a->SetEnabled(true);
  agent = a;
}

void Follower::TeleportNearTarget(const Node& target) {
  // With a distance of 2, a target at z = 10 facing +z gives the spot z = 8. If no mesh is near
  // it, this changes nothing, and Follow tries again while the distance stays too great.
  Vector3 behind = target.transform.Position() - target.transform.Forward() * teleportBehindTargetDist;
  Vector3 onMesh;
  if (!SampleMesh(behind, onMesh)) return;
  transform().SetPosition(onMesh);
  if (NavMeshAgent* a = agent.Get()) a->Warp(onMesh);
  if (RigidBody* b = node().GetComponent<RigidBody>()) b->SetVelocity(Vector3::Zero());
}

void Follower::SetMainLayer(const char* layerName) {
  Character* c = Charac.Get();
  Collider* main = c ? c->collider.Get() : nullptr;
  int layer = LayerMask::NameToLayer(layerName);
  if (main && layer >= 0) main->node().SetLayer(layer);
}

void Follower::SetLook(const Material* material) {
  Renderer* r = renderer.Get();
  if (r && material) r->SetSharedMaterial(0, material);
}
