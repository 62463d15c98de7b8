#pragma once
// Owns the navigation meshes (one per agent type of the settings), the queries on them and
// the state of every agent. Agents and game code hold indices and handles, never mesh
// objects. Building replaces the agent type's previous mesh at once; paths planned on the
// old one read as stale afterwards.
//
// One system at a time is current (the most recent alive); agents find it through
// Current(). Main thread only. Agent state (NavAgentSlot) is plain data with no Detour type
// in it; only engine/nav reads it. Queries and steering allocate nothing once warm; building
// and agent creation do.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/IndexPool.h"
#include "engine/core/Prefetch.h"
#include "engine/core/math/Vector3.h"
#include "engine/nav/NavAgentHandle.h"
#include "engine/nav/NavAgentSlot.h"
#include "engine/nav/NavBuildStats.h"
#include "engine/nav/NavMeshHit.h"

class Node;
class NavInputGeometry;
class NavigationSettings;
struct NavAgentType;
struct NavigationSystemState;

class NavigationSystem : public CurrentInstance<NavigationSystem> {
 public:
  static constexpr int ALL_AGENT_TYPES = -1;

  // `settings` is copied; null, or settings that break their rules (logged as errors),
  // give the defaults: one agent type.
  explicit NavigationSystem(const NavigationSettings* settings = nullptr);
  ~NavigationSystem();
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  const NavigationSettings& Settings() const;
  int AgentTypeCount() const;
  // index [Limit: 0 .. AgentTypeCount() - 1]
  const NavAgentType& AgentType(int index) const;
  bool IsAgentTypeValid(int index) const { return index >= 0 && index < AgentTypeCount(); }

  // Builds the mesh of one agent type from world-space triangles, replacing the previous
  // one, and returns when it is done (tiles are voxelised on worker threads meanwhile). An
  // agent type of the same sizes already built from the same triangles lends its mesh.
  // On failure (an error is logged) the agent type is left with no mesh.
  bool Build(int agentType, const NavInputGeometry& geometry);
  // Builds from the enabled, non-trigger colliders of `root` and its active descendants
  // (see NavColliderCollector). Only in builds with the physics module.
  bool BuildFromColliders(int agentType, const Node& root);
  void Clear(int agentType);
  bool HasNavMesh(int agentType) const;
  const NavBuildStats& LastBuildStats(int agentType) const;
  // Changes on every build or clear of that agent type's mesh; 0 while it has none.
  uint32_t MeshGeneration(int agentType) const;

  // Nearest mesh point within maxDistance of `source` (a sphere), over every area, on one
  // agent type's mesh or the nearest of all. False, with `hit` reset, when none lies within.
  bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int agentType = ALL_AGENT_TYPES) const;

  // Agents (NavMeshAgent calls these).
  NavAgentHandle CreateAgent(int agentType);
  void DestroyAgent(NavAgentHandle handle);
  // Null for a stale handle or one from another system. Inline: agents resolve on every call.
  NavAgentSlot* Resolve(NavAgentHandle handle) {
    if (handle.system != serial_ || handle.index >= agents_.Size()) return nullptr;
    NavAgentSlot& a = agents_[handle.index];
    return a.used && a.generation == handle.generation ? &a : nullptr;
  }
  const NavAgentSlot* Resolve(NavAgentHandle handle) const {
    return const_cast<NavigationSystem*>(this)->Resolve(handle);
  }
  // Asks for the head of an agent's slot (its binding and path state) ahead of a read.
  void PrefetchAgent(NavAgentHandle handle) const {
    if (handle.system == serial_ && handle.index < agents_.Size()) PrefetchObject(&agents_[handle.index], 128);
  }
  int AgentCount() const;
  // Snaps to the mesh near `position` and forgets the path. False, leaving the agent off
  // the mesh, when no mesh point lies near.
  bool WarpAgent(NavAgentSlot& agent, Vector3 position);
  // Plans from the agent's position to the mesh point nearest `target`. A destination off
  // the mesh, or an agent off it, gives an invalid path and false.
  bool PlanAgentPath(NavAgentSlot& agent, Vector3 target);
  // On the current mesh of its type; re-binds once after a rebuild.
  bool IsAgentOnMesh(NavAgentSlot& agent);
  bool IsAgentPathStale(const NavAgentSlot& agent) const;
  // Moves the agent to another agent type; it leaves the mesh and its path.
  void SetAgentType(NavAgentSlot& agent, int agentType);

  uint32_t Serial() const { return serial_; }
  // For the benchmark's comparison with Detour's own crowd: the agent type's dtNavMesh, or null.
  void* NativeNavMesh(int agentType) const;
  // Appends the agent type's mesh polygons, world space, for drawing them: each polygon's
  // corners in order to `corners` and its corner count to `cornerCounts`. Nothing without a mesh.
  void AppendMeshPolygons(int agentType, std::vector<Vector3>& corners, std::vector<int>& cornerCounts) const;

 private:
  std::unique_ptr<NavigationSystemState> state_;
  IndexPool<NavAgentSlot, uint32_t> agents_;
  uint32_t serial_;
};
