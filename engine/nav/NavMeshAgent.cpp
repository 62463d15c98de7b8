/*
 * Answers an agent's calls from its slot in the current navigation system, which is looked up
 * through the handle on each call. Slot finds or creates that slot; Synced also takes over the
 * node's position if the node moved, then advances the corners, so answers that depend on position
 * go through it. Warp and SetNextPosition record where the node stands, so that the next Synced
 * does not overwrite the position they gave.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/data/Reflector.h"
#include "engine/nav/NavAgentSlot.h"
#include "engine/nav/NavigationSystem.h"

namespace {
int GetType(const NavMeshAgent& a) { return a.AgentTypeIndex(); }
void SetType(NavMeshAgent& a, int v) { a.SetAgentTypeIndex(v); }
float GetStopping(const NavMeshAgent& a) { return a.StoppingDistance(); }
void SetStopping(NavMeshAgent& a, float v) { a.SetStoppingDistance(v); }
}  // namespace

void NavMeshAgent::Reflect(Reflector<NavMeshAgent>& r) {
  // Reflected values pass through the setters, so the type check and the clamp apply to them too.
  r.Property<int>("agentTypeIndex", &GetType, &SetType).Property<float>("stoppingDistance", &GetStopping, &SetStopping);
}

NavMeshAgent::~NavMeshAgent() {
  // Skipped when no system is current, so an agent may outlive the system.
  if (NavigationSystem* system = NavigationSystem::Current()) system->DestroyAgent(handle_);
}

void NavMeshAgent::SetAgentTypeIndex(int index) {
  // Templates set this while loading, often before any navigation system exists: the
  // index is checked against the settings when the agent first needs its slot.
  NavigationSystem* system = NavigationSystem::Current();
  if (system && !system->IsAgentTypeValid(index)) {
    Log::Error(this, "NavMeshAgent on {}: no agent type {} in the navigation settings; keeping type {}", node().Path(),
               index, agentTypeIndex_);
    return;
  }
  agentTypeIndex_ = index;
  // Only an existing slot is updated; otherwise Slot hands the stored index to CreateAgent later.
  if (NavAgentSlot* slot = system ? system->Resolve(handle_) : nullptr) system->SetAgentType(*slot, index);
}

// Negative distances become 0, and so does NaN, because its comparison is false.
void NavMeshAgent::SetStoppingDistance(float distance) { stoppingDistance_ = distance > 0.0f ? distance : 0.0f; }

// Sets `system` before any return; callers may use it only when the returned slot is not null.
NavAgentSlot* NavMeshAgent::Slot(NavigationSystem*& system) const {
  system = NavigationSystem::Current();
  if (!system) {
    if (!warnedNoSystem_) Log::Error(this, "NavMeshAgent on {}: no navigation system", node().Path());
    // Never reset, so an agent queried every frame logs this error once.
    warnedNoSystem_ = true;
    return nullptr;
  }
  // A handle that resolves to nothing leads to a new slot, built from the type index and the
  // node's position.
  if (NavAgentSlot* slot = system->Resolve(handle_)) return slot;
  if (!system->IsAgentTypeValid(agentTypeIndex_)) {
    Log::Error(this, "NavMeshAgent on {}: no agent type {} in the navigation settings; using type 0", node().Path(),
               agentTypeIndex_);
    agentTypeIndex_ = 0;
  }
  handle_ = system->CreateAgent(agentTypeIndex_);
  NavAgentSlot* slot = system->Resolve(handle_);
  // Both positions start equal, so the first Synced sees no movement.
  slot->position = slot->lastNodePosition = node().transform.Position();
  slot->nodePositionKnown = true;
  return slot;
}

NavAgentSlot* NavMeshAgent::Synced(NavigationSystem*& system) const {
  NavAgentSlot* slot = Slot(system);
  if (!slot) return nullptr;
  const Vector3 p = node().transform.Position();
  // Compares the node with where it was last seen, not with the agent. With the node at x = 2,
  // SetNextPosition(5) keeps the agent at 5 until the node leaves 2; a node moved to 3 then pulls
  // the agent to 3.
  if (!slot->nodePositionKnown || !(p == slot->lastNodePosition)) {
    slot->position = p;
    slot->lastNodePosition = p;
    slot->nodePositionKnown = true;
  }
  // Comes after the position update, so corners are tested against where the agent is now.
  slot->AdvanceCorners();
  return slot;
}

bool NavMeshAgent::Warp(Vector3 position) {
  NavigationSystem* system = nullptr;
  // Slot is enough here: following the node first would be wasted on a position about to be
  // replaced.
  NavAgentSlot* slot = Slot(system);
  if (!slot || !IsActiveAndEnabled()) return false;
  slot->lastNodePosition = node().transform.Position();
  slot->nodePositionKnown = true;
  return system->WarpAgent(*slot, position);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  NavigationSystem* system = nullptr;
  // Synced, because the path must start from where the node is now.
  NavAgentSlot* slot = Synced(system);
  if (!slot) return false;
  if (!IsActiveAndEnabled() || !system->IsAgentOnMesh(*slot)) {
    Log::Warning(this, "SetDestination can only be called on an active agent placed on a navigation mesh ({})",
                 node().Path());
    return false;
  }
  return system->PlanAgentPath(*slot, target);
}

void NavMeshAgent::ResetPath() {
  NavigationSystem* system = nullptr;
  if (NavAgentSlot* slot = Slot(system)) {
    slot->ClearPath();
    // Gives the same status as an agent that never had a destination.
    slot->status = NavMeshPathStatus::PATH_COMPLETE;
  }
}

Vector3 NavMeshAgent::Destination() const {
  NavigationSystem* system = nullptr;
  const NavAgentSlot* slot = Synced(system);
  if (!slot) return node().transform.Position();
  return slot->hasPath ? slot->destination : slot->position;
}

bool NavMeshAgent::HasPath() const {
  NavigationSystem* system = nullptr;
  const NavAgentSlot* slot = Slot(system);
  return slot && slot->hasPath;
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
  NavigationSystem* system = nullptr;
  const NavAgentSlot* slot = Slot(system);
  return slot ? slot->status : NavMeshPathStatus::PATH_INVALID;
}

bool NavMeshAgent::IsPathStale() const {
  NavigationSystem* system = nullptr;
  const NavAgentSlot* slot = Synced(system);
  return slot && system->IsAgentPathStale(*slot);
}

Vector3 NavMeshAgent::SteeringTarget() const {
  NavigationSystem* system = nullptr;
  const NavAgentSlot* slot = Synced(system);
  return slot ? slot->SteeringTarget() : node().transform.Position();
}

float NavMeshAgent::RemainingDistance() const {
  NavigationSystem* system = nullptr;
  const NavAgentSlot* slot = Synced(system);
  return slot ? slot->RemainingDistance() : 0.0f;
}

Vector3 NavMeshAgent::NextPosition() const {
  NavigationSystem* system = nullptr;
  const NavAgentSlot* slot = Synced(system);
  return slot ? slot->position : node().transform.Position();
}

void NavMeshAgent::SetNextPosition(Vector3 position) {
  NavigationSystem* system = nullptr;
  NavAgentSlot* slot = Slot(system);
  if (!slot) return;
  slot->position = position;
  // Marks the node's present place as seen; without this the next Synced would put the agent back
  // on the node.
  slot->lastNodePosition = node().transform.Position();
  slot->nodePositionKnown = true;
  slot->AdvanceCorners();
}

void NavMeshAgent::PrefetchState() const {
  // Uses the handle as it is: a hint neither creates a slot nor logs.
  if (const NavigationSystem* system = NavigationSystem::Current()) system->PrefetchAgent(handle_);
}

NavAgentState NavMeshAgent::State() const {
  NavigationSystem* system = nullptr;
  const NavAgentSlot* slot = Synced(system);
  NavAgentState s;
  if (!slot) {
    // Without a slot only the two points are filled in; the other fields keep their defaults.
    s.steeringTarget = s.destination = node().transform.Position();
    return s;
  }
  s.hasPath = slot->hasPath;
  s.status = slot->status;
  s.pathStale = system->IsAgentPathStale(*slot);
  s.remainingDistance = slot->RemainingDistance();
  s.steeringTarget = slot->SteeringTarget();
  s.destination = slot->hasPath ? slot->destination : slot->position;
  return s;
}

bool NavMeshAgent::IsOnNavMesh() const {
  // Tested before Slot, so asking a disabled agent creates no slot.
  if (!IsActiveAndEnabled()) return false;
  NavigationSystem* system = nullptr;
  NavAgentSlot* slot = Slot(system);
  return slot && system->IsAgentOnMesh(*slot);
}

void NavMeshAgent::Awake() {
  // Without a system the first use says so; making the agent stays silent.
  NavigationSystem* system = NavigationSystem::Current();
  if (system) Slot(system);
}

void NavMeshAgent::OnDisable() {
  // A disabled agent leaves the mesh; enabling it again needs a Warp, as at creation.
  NavigationSystem* system = NavigationSystem::Current();
  // Resolve instead of Slot: disabling must not create a slot. An existing one is kept, losing
  // only its place on the mesh and its path.
  if (NavAgentSlot* slot = system ? system->Resolve(handle_) : nullptr) {
    slot->poly = 0;
    slot->boundMesh = 0;
    slot->ClearPath();
  }
}
