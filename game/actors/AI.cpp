#include "game/actors/AI.h"

#include <limits>

#include "engine/anim/InstancedAnimationManager.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationSystem.h"
#include "game/actors/AIManager.h"
#include "game/actors/Follower.h"
#include "game/actors/Player.h"

namespace {
// A path timer that any clock reading overruns: the next awake frame plans again, even in
// the first pathUpdateDelay seconds of a run.
constexpr float NEVER = -std::numeric_limits<float>::infinity();
}  // namespace

void AI::Awake() {
  charac_ = node().GetComponent<Character>();
  templateAutoActivate_ = autoActivate;
  if (const MeshRenderer* simple = simpleMesh.Get()) templateSimpleMat_ = simple->SharedMaterial();
  const AnimatorWrapper* w = charac_ ? charac_->anim.Get() : nullptr;
  if (const Animator* a = w ? w->animator.Get() : nullptr) {
    std::vector<Renderer*> parts;
    a->node().GetComponentsInChildren(parts, true);
    for (Renderer* r : parts) skinnedParts_.emplace_back(r);
  }
  // Through the setter, from awake, so the sleeping looks are put in place.
  activated_ = true;
  SetActivated(false);
  if (InstancedAnimationPlayer* inst = instanciatedMesh.Get()) inst->SetEnabled(false);
  if (AIManager* manager = AIManager::Instance()) manager->Register(*this);
  sqrActivateRadius_ = activateRadius * activateRadius;
}

void AI::OnDestroy() {
  if (AIManager* manager = AIManager::Instance()) manager->UnRegister(*this);
}

void AI::OnRelease() {
  if (AIManager* manager = AIManager::Instance()) manager->UnRegister(*this);
}

void AI::OnReset() {
  if (AIManager* manager = AIManager::Instance()) manager->Register(*this);
  def_ = nullptr;
  player_ = nullptr;
  currentTarget = nullptr;
  lastPathUpdateTime = 0.0f;
  removeSimpleMeshInFrames = 0;
  cutOffSince_ = -1.0f;
  autoActivate = templateAutoActivate_;
  if (MeshRenderer* simple = simpleMesh.Get(); simple && templateSimpleMat_) simple->SetSharedMaterial(templateSimpleMat_);
  // Forced through the setter, so the sleeping looks come back whatever the last use left.
  activated_ = true;
  SetActivated(false);
  if (InstancedAnimationPlayer* inst = instanciatedMesh.Get()) inst->SetEnabled(false);
  if (NavMeshAgent* a = agent.Get()) a->ResetPath();
}

void AI::Setup(const CoreDef& coreDef, Player* player) {
  def_ = &coreDef;
  player_ = player;
  cutOffSince_ = -1.0f;
  if (Character* c = Charac()) {
    c->Setup(coreDef);
    c->StopMoving();
  }
  // A pooled copy set up again keeps its agent.
  NavMeshAgent* a = agent.Get();
  if (!a) a = node().GetComponent<NavMeshAgent>();
  if (!a) a = node().AddComponent<NavMeshAgent>();
  a->SetStoppingDistance(AGENT_STOPPING_DISTANCE);
  a->SetAgentTypeIndex(0);
  a->SetEnabled(true);
  agent = a;
}

Player* AI::GetPlayer() const { return player_.Get(); }

void AI::Deactivate() {
  SetActivated(false);
  if (Character* c = Charac()) c->CanMove = false;
}

bool AI::UseInstancing() const {
  const Character* c = Charac();
  const AnimatorWrapper* w = c ? c->anim.Get() : nullptr;
  return instanciatedMesh && (w ? w->UseInstancing() : InstancedAnimationManager::Instance().InstancingEnabled());
}

Color AI::LookColor() const {
  const Renderer* r = skinnedMesh.Get();
  const Material* m = r ? r->SharedMaterial() : nullptr;
  return m ? m->GetColorMain() : Color::White();
}

void AI::SetAnimationEnabled(bool value) {
  Character* c = Charac();
  AnimatorWrapper* w = c ? c->anim.Get() : nullptr;
  if (!w) return;
  w->SetAnimationEnabled(value);
  w->SetEnabled(value);
}

void AI::SetActivated(bool value) {
  if (value == activated_) return;
  activated_ = value;
  const bool instancing = UseInstancing();
  SetAnimationEnabled(value);
  InstancedAnimationPlayer* inst = instanciatedMesh.Get();
  if (!instancing) {
    SetSkinnedLookEnabled(value);
    if (inst) inst->SetEnabled(false);
    if (MeshRenderer* simple = simpleMesh.Get()) simple->SetEnabled(!value);
  } else {
    if (inst) inst->SetEnabled(value);
    SetSkinnedLookEnabled(false);
    // The instanced look shows from the next frame: the simple one stays until then.
    removeSimpleMeshInFrames = 1;
  }
}

void AI::SetSkinnedLookEnabled(bool value) {
  if (Renderer* skinned = skinnedMesh.Get()) skinned->SetEnabled(value);
  for (const Ref<Renderer>& r : skinnedParts_) {
    if (Renderer* part = r.Get()) part->SetEnabled(value);
  }
}

Node* AI::GetCurrentTarget() const {
  Player* p = player_.Get();
  if (!p) return nullptr;
  const std::vector<Ref<Follower>>& followers = p->Followers();
  if (!followers.empty()) {
    if (Follower* first = followers.front().Get(); first && first->aiTarget) return &first->node();
  }
  return &p->node();
}

void AI::PrefetchRefs() const {
  charac_.Prefetch();
  agent.Prefetch();
}

void AI::PrefetchStep() const {
  PrefetchObject(&node().transform, sizeof(Transform));
  if (const Character* c = charac_.Get()) PrefetchObject(c, 256);  // its state flags and body; the rest is cold
  if (const NavMeshAgent* a = agent.Get()) PrefetchObject(a, sizeof(NavMeshAgent));
}

void AI::PrefetchBody() const {
  if (const Character* c = charac_.Get()) {
    if (const RigidBody* b = c->body.Get()) PrefetchObject(b, 128);  // its node, mass, drag, velocity, pushes
  }
}

void AI::PrefetchPath() const {
  if (const NavMeshAgent* a = agent.Get()) a->PrefetchState();
}

void AI::ManagedUpdate() {
  Character* c = Charac();
  if (!c) return;
  // 1. The body first; a dead brain does nothing more.
  c->ManagedUpdate();
  if (c->Dead) return;
  // 2. The simple look leaves one frame after the instanced one came.
  if (removeSimpleMeshInFrames > 0 && --removeSimpleMeshInFrames == 0) {
    if (MeshRenderer* simple = simpleMesh.Get()) simple->SetEnabled(!activated_);
  }
  // 3-4. Wake by proximity.
  Node* target = GetCurrentTarget();
  if (!activated_) {
    if (target && autoActivate && c->CanMove &&
        (target->transform.Position() - transform().Position()).SqrMagnitude() < sqrActivateRadius_) {
      SetActivated(true);
    }
    if (!activated_) {
      SetAnimationEnabled(false);
      return;
    }
  }
  // 5. A fallen body plans again on its first frame up.
  if (c->Fallen) {
    lastPathUpdateTime = NEVER;
    return;
  }
  // 6-7. Plan when due. The agent is read in one look, and again only after a new plan.
  const bool changed = !(currentTarget == target);
  currentTarget = target;
  NavMeshAgent* a = agent.Get();
  NavAgentState seen = a ? a->State() : NavAgentState{};
  if (ShouldReplan(target, changed, seen)) {
    UpdatePath();
    if (a) seen = a->State();
  }
  if (cutOffSince_ >= 0.0f && Time::time - cutOffSince_ >= STRANDED_DURATION) {
    c->DieNow(0.0f);
    return;
  }
  // 8. Steer toward the next corner.
  if (a && seen.hasPath && seen.status == NavMeshPathStatus::PATH_COMPLETE) {
    const Vector3 delta = seen.steeringTarget - transform().Position();
    const float d = delta.Magnitude();
    const Vector3 dir = d > 1e-5f ? delta / d : Vector3::Zero();
    c->Moving = true;
    c->movement = {dir.x, dir.z};
  } else {
    c->StopMoving();
  }
  // 9.
  SetAnimationEnabled(true);
}

bool AI::ShouldReplan(const Node* target, bool targetChanged, const NavAgentState& seen) const {
  if (targetChanged || Time::time - lastPathUpdateTime > pathUpdateDelay) return true;
  const NavMeshAgent* a = agent.Get();
  if (!a) return false;
  if (seen.status == NavMeshPathStatus::PATH_INVALID || seen.pathStale) return true;
  // Near the end of a path that no longer ends at the target.
  return target && a->IsOnNavMesh() && seen.remainingDistance < 1.0f &&
         Vector3::Distance(target->transform.Position(), seen.destination) > 1.0f;
}

void AI::UpdatePath() {
  NavMeshAgent* a = agent.Get();
  NavigationSystem* nav = NavigationSystem::Current();
  if (!a || !nav) return;
  NavMeshHit hit;
  if (!nav->SamplePosition(transform().Position(), hit, PATH_SAMPLE_DISTANCE)) {
    SetCutOff(true);
    return;
  }
  // The agent never moves its node, so the brain stays where its body is.
  a->Warp(hit.position);
  if (!a->IsOnNavMesh()) {
    SetCutOff(true);
    return;
  }
  a->ResetPath();
  if (Node* target = currentTarget.Get()) {
    a->SetDestination(target->transform.Position());
    // A partial path ends on the brain's part of the mesh: the target stands on another.
    // An invalid one means the target is off the mesh for now (on a block, in the air).
    SetCutOff(a->PathStatus() == NavMeshPathStatus::PATH_PARTIAL);
  }
  lastPathUpdateTime = Time::time;
}

void AI::SetCutOff(bool cutOff) {
  if (!cutOff) {
    cutOffSince_ = -1.0f;
  } else if (cutOffSince_ < 0.0f) {
    cutOffSince_ = Time::time;
  }
}

void AI::ManagedFixedUpdate() {
  if (Character* c = Charac()) c->ManagedFixedUpdate();
}
