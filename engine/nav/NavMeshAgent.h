#pragma once
// A walker on a navigation mesh, steered by its owner. The agent plans a path when asked
// (SetDestination) and answers where to head next (the next corner of its path); it never
// moves or turns its node and never plans again by itself.
//
// Its position is its node's world position whenever the node has moved since the agent
// last looked, otherwise the last Warp or SetNextPosition. Reaching or passing a corner
// turns the steering target to the next one; that bookkeeping reads no mesh and allocates
// nothing. Whether the agent is on the mesh is decided by Warp and by planning, not by
// walking: a node that walks off an edge keeps its agent "on the mesh" until the next plan.
//
// The agent's state lives in the current NavigationSystem; without one every call answers
// as for an agent off the mesh. Disabling the agent takes it off the mesh: after enabling
// it again, Warp it before planning.
#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector3.h"
#include "engine/nav/NavAgentHandle.h"
#include "engine/nav/NavAgentState.h"
#include "engine/nav/NavMeshPathStatus.h"

template <class C>
class Reflector;
class NavigationSystem;
struct NavAgentSlot;

class NavMeshAgent final : public Behaviour {
 public:
  NavMeshAgent() = default;
  ~NavMeshAgent() override;

  // Index into the navigation settings' agent types; changing it takes the agent off the mesh.
  int AgentTypeIndex() const { return agentTypeIndex_; }
  void SetAgentTypeIndex(int index);
  // Distance to the destination that counts as arrived (HasArrived) [Limit: >= 0].
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance);

  // Puts the agent on the mesh point nearest `position` (within its own footprint) and
  // drops its path. False when no mesh lies there: the agent is then off the mesh.
  bool Warp(Vector3 position);
  // Plans at once from the agent's position. False (with a warning) for an agent off the
  // mesh or disabled; false with an invalid path for a destination off the mesh.
  bool SetDestination(Vector3 target);
  void ResetPath();

  // The destination as snapped onto the mesh; the agent's position while it has no path.
  Vector3 Destination() const;
  bool HasPath() const;
  NavMeshPathStatus PathStatus() const;
  // The path was planned on a mesh since rebuilt, or it had more corners than an agent
  // keeps and the last kept one is reached: plan again.
  bool IsPathStale() const;
  // The next corner of the path (the end for the last leg); the agent's position without a path.
  Vector3 SteeringTarget() const;
  // Along the path from the agent's position; 0 without a path.
  float RemainingDistance() const;
  bool HasArrived() const { return HasPath() && RemainingDistance() <= stoppingDistance_; }
  Vector3 NextPosition() const;
  void SetNextPosition(Vector3 position);
  bool IsOnNavMesh() const;
  // HasPath, PathStatus, IsPathStale, RemainingDistance, SteeringTarget and Destination at
  // once, following the node and advancing corners once: a crowd's brains ask all of them
  // every frame. Whether the agent is on the mesh stays its own call (it may re-bind).
  NavAgentState State() const;

  NavAgentHandle Handle() const { return handle_; }
  // A hint that State is asked soon: the slot's head is fetched meanwhile.
  void PrefetchState() const;

  // Takes its slot in the current navigation system as the agent is made, so that its first
  // use in play makes nothing.
  void Awake() override;
  void OnDisable() override;

  static void Reflect(Reflector<NavMeshAgent>& r);

 private:
  // The agent's slot, created on waking or on first use; null without a navigation system.
  NavAgentSlot* Slot(NavigationSystem*& system) const;
  // Follows the node and advances corners: the per-frame part, searching nothing.
  NavAgentSlot* Synced(NavigationSystem*& system) const;

  mutable int agentTypeIndex_ = 0;  // corrected on first use when the settings lack it
  float stoppingDistance_ = 0.0f;
  mutable NavAgentHandle handle_;
  mutable bool warnedNoSystem_ = false;
};
