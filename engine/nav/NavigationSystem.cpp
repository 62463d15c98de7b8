/*
 * Builds Detour meshes and queries per agent type, and binds, samples and plans agents on them.
 * Build gives a slot its mesh, query and a fresh generation; WarpAgent binds an agent to a polygon
 * under that generation, and PlanAgentPath then writes corners into the agent's slot. Bindings,
 * paths and remembered nearest-point lookups carry the generation, so replacing a mesh outdates
 * them without visiting the agents: IsAgentOnMesh binds again and IsAgentPathStale asks for a new
 * plan. The planning buffers are shared, so one plan must finish before the next starts.
 */
#include "engine/nav/NavigationSystem.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavColliderCollector.h"
#include "engine/nav/NavAgentSlot.h"
#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavNearestMemo.h"
#include "engine/nav/NavigationSettings.h"

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "agent slots keep polygon references as 32 bits");

namespace {

constexpr int QUERY_NODES = 4096;
constexpr int MAX_PATH_POLYS = 1024;

uint32_t nextSerial = 1;
// Starts at 1 because generation 0 stands for no mesh. The counter is shared by the systems, so
// two builds do not get the same number until it wraps.
uint32_t nextMeshGeneration = 1;

struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct AgentMesh {
  // Shared by agent types whose builds read the same triangles and sizes.
  std::shared_ptr<dtNavMesh> mesh;
  uint64_t key = 0;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  uint32_t generation = 0;
  NavBuildStats stats;
};

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

struct NavigationSystemState {
  NavigationSettings settings;
  std::vector<AgentMesh> meshes;
  dtQueryFilter filter;
  mutable NavNearestMemo memo;

  // findNearestPoly through the memo; false when no polygon lies in the box.
  bool Nearest(const AgentMesh& m, Vector3 point, Vector3 ext, dtPolyRef& ref, float* nearest) const {
    // Misses go into the memo too, so a remembered entry may hold ref 0 and answers false without
    // a search.
    if (memo.Find(m.generation, point, ext, ref, nearest)) return ref != 0;
    ref = 0;
    if (dtStatusFailed(m.query->findNearestPoly(&point.x, &ext.x, &filter, &ref, nearest))) ref = 0;
    memo.Add(m.generation, point, ext, ref, ToVector(nearest), false);
    // The snapped point lies on the same polygon, so it is remembered as a query point of its own.
    if (ref) memo.Add(m.generation, ToVector(nearest), ext, ref, ToVector(nearest), true);
    return ref != 0;
  }
  // Planning scratch, shared by every agent.
  std::vector<dtPolyRef> path = std::vector<dtPolyRef>(MAX_PATH_POLYS);
  std::vector<float> straight = std::vector<float>((NavAgentSlot::MAX_CORNERS + 1) * 3);

  const AgentMesh* MeshOf(int type) const {
    if (type < 0 || type >= static_cast<int>(meshes.size())) return nullptr;
    const AgentMesh& m = meshes[static_cast<std::size_t>(type)];
    return m.mesh ? &m : nullptr;
  }
  // Box an agent is looked for in when it warps or re-binds: its own footprint and height.
  Vector3 WarpExtents(int type) const {
    const NavAgentType& t = settings.agentTypes[static_cast<std::size_t>(type)];
    // Detour takes half sizes: radius 0.5 and voxelSize 0.2 give max(1.0, 0.4) = 1.0, a box 2
    // units wide.
    const float xz = std::max(2.0f * t.radius, 2.0f * settings.voxelSize);
    return {xz, std::max(t.height, 4.0f * settings.voxelHeight), xz};
  }
  // Box a destination is snapped in: wider, since targets stand off the eroded mesh.
  Vector3 TargetExtents(int type) const {
    const NavAgentType& t = settings.agentTypes[static_cast<std::size_t>(type)];
    const float xz = std::max(4.0f * t.radius, 2.0f);
    return {xz, std::max(2.0f * t.height, 2.0f), xz};
  }
};

NavigationSystem::NavigationSystem(const NavigationSettings* settings)
    : state_(std::make_unique<NavigationSystemState>()), serial_(nextSerial++) {
  if (settings) {
    std::vector<NavigationSettings::Fault> faults;
    settings->CollectFaults(faults);
    for (const auto& f : faults) {
      Log::Error("navigation settings {}: {}: {}; using the defaults", settings->AssetPath(), f.Path(), f.what);
    }
    // All or nothing: one fault rejects the whole asset. Since an empty agentTypes is a fault,
    // index 0 is valid from here on.
    if (faults.empty()) state_->settings = *settings;
  }
  state_->meshes.resize(state_->settings.agentTypes.size());
}

NavigationSystem::~NavigationSystem() = default;

const NavigationSettings& NavigationSystem::Settings() const { return state_->settings; }

int NavigationSystem::AgentTypeCount() const { return static_cast<int>(state_->settings.agentTypes.size()); }

const NavAgentType& NavigationSystem::AgentType(int index) const {
  assert(IsAgentTypeValid(index) && "agent type index beyond the navigation settings");
  return state_->settings.agentTypes[static_cast<std::size_t>(index)];
}

bool NavigationSystem::Build(int agentType, const NavInputGeometry& geometry) {
  if (!IsAgentTypeValid(agentType)) {
    Log::Error("navigation mesh: no agent type {} (the settings have {})", agentType, AgentTypeCount());
    return false;
  }
  AgentMesh& slot = state_->meshes[static_cast<std::size_t>(agentType)];
  const NavAgentType& type = AgentType(agentType);
  std::string error;
  NavBuildStats stats;
  const auto start = std::chrono::steady_clock::now();
  const uint64_t key = NavBuildKey(geometry, type, state_->settings);
  std::shared_ptr<dtNavMesh> mesh;
  for (const AgentMesh& other : state_->meshes) {
    // The slot's own mesh is passed over, so building again from the same input does the full work
    // unless another type holds it.
    if (&other == &slot || !other.mesh || other.key != key) continue;
    // Another agent type of the same size walks the same level: its mesh serves both.
    mesh = other.mesh;
    stats = other.stats;
    stats.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    stats.shared = true;
    break;
  }
  if (!mesh) mesh = BuildNavMesh(geometry, type, state_->settings, stats, error);
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  if (mesh) {
    query.reset(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), QUERY_NODES))) {
      error = "Detour could not set up the mesh query";
      mesh.reset();
    }
  }
  // The old mesh goes either way: agents must not keep walking a level that was replaced.
  slot.query = std::move(query);
  // The old query is gone before the mesh it points to. The mesh itself survives if another agent
  // type still shares it.
  slot.mesh = std::move(mesh);
  slot.key = slot.mesh ? key : 0;
  slot.stats = stats;
  // A lent mesh gets a new generation too, so agents of this type bind again after the build.
  slot.generation = slot.mesh ? nextMeshGeneration++ : 0;
  if (!slot.mesh) {
    Log::Error("navigation mesh for agent type {} \"{}\" not built: {}", agentType, type.name, error);
    return false;
  }
  return true;
}

bool NavigationSystem::BuildFromColliders(int agentType, const Node& root) {
  NavInputGeometry geometry;
  NavColliderCollector collector;
  const int taken = collector.Collect(root, geometry);
  if (taken == 0 && IsAgentTypeValid(agentType)) {
    Clear(agentType);
    Log::Error("navigation mesh for agent type {}: no colliders under {}", agentType, root.Path());
    return false;
  }
  return Build(agentType, geometry);
}

void NavigationSystem::Clear(int agentType) {
  if (!IsAgentTypeValid(agentType)) return;
  AgentMesh& slot = state_->meshes[static_cast<std::size_t>(agentType)];
  slot.query.reset();
  slot.mesh.reset();
  slot.key = 0;
  slot.stats = NavBuildStats{};
  slot.generation = 0;
}

bool NavigationSystem::HasNavMesh(int agentType) const { return state_->MeshOf(agentType) != nullptr; }

const NavBuildStats& NavigationSystem::LastBuildStats(int agentType) const {
  assert(IsAgentTypeValid(agentType) && "agent type index beyond the navigation settings");
  return state_->meshes[static_cast<std::size_t>(agentType)].stats;
}

void* NavigationSystem::NativeNavMesh(int agentType) const {
  const AgentMesh* m = state_->MeshOf(agentType);
  return m ? m->mesh.get() : nullptr;
}

uint32_t NavigationSystem::MeshGeneration(int agentType) const {
  const AgentMesh* m = state_->MeshOf(agentType);
  return m ? m->generation : 0;
}

bool NavigationSystem::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int agentType) const {
  hit = NavMeshHit{};
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0.0f)) return false;
  const int first = agentType == ALL_AGENT_TYPES ? 0 : agentType;
  const int last = agentType == ALL_AGENT_TYPES ? AgentTypeCount() - 1 : agentType;
  const Vector3 extents{maxDistance, maxDistance, maxDistance};
  const dtNavMesh* searched = nullptr;
  for (int t = first; t <= last; ++t) {
    const AgentMesh* m = state_->MeshOf(t);
    // Agent types sharing a mesh share the answer too; shared meshes sit side by side.
    if (!m || m->mesh.get() == searched) continue;
    searched = m->mesh.get();
    dtPolyRef ref = 0;
    float nearest[3] = {};
    if (!state_->Nearest(*m, source, extents, ref, nearest)) continue;
    const Vector3 p = ToVector(nearest);
    const float d = Vector3::Distance(p, source);
    // The search box reaches past the sphere: with maxDistance 1, a point 0.9 away on both x and z
    // lies in the box but 1.27 off, and is dropped. Equal distances keep the lower agent type.
    if (d > maxDistance || (hit.hit && d >= hit.distance)) continue;
    hit = NavMeshHit{p, d, t, true};
  }
  return hit.hit;
}

NavAgentHandle NavigationSystem::CreateAgent(int agentType) {
  const uint32_t index = agents_.Acquire();
  NavAgentSlot& a = agents_[index];
  // Read before the slot is reset and raised by one: an index last used at generation 3 comes back
  // as 4, so Resolve refuses the old handle.
  const uint32_t generation = a.generation + 1;
  a = NavAgentSlot{};
  a.used = true;
  a.generation = generation;
  a.agentType = IsAgentTypeValid(agentType) ? agentType : 0;
  return {index, generation, serial_};
}

void NavigationSystem::DestroyAgent(NavAgentHandle handle) {
  NavAgentSlot* a = Resolve(handle);
  if (!a) return;
  // Handles fail from here on; the generation is left in the slot for the next CreateAgent to
  // raise.
  a->used = false;
  agents_.Release(handle.index);
}

int NavigationSystem::AgentCount() const { return static_cast<int>(agents_.LiveCount()); }

// Moves the agent and drops its path before looking for the mesh, so on failure it stands unbound
// at the raw position. Success moves it to the snapped point.
bool NavigationSystem::WarpAgent(NavAgentSlot& agent, Vector3 position) {
  agent.position = position;
  agent.poly = 0;
  agent.boundMesh = 0;
  agent.ClearPath();
  const AgentMesh* m = state_->MeshOf(agent.agentType);
  if (!m) return false;
  const Vector3 ext = state_->WarpExtents(agent.agentType);
  dtPolyRef ref = 0;
  float nearest[3] = {};
  if (!state_->Nearest(*m, position, ext, ref, nearest)) return false;
  agent.poly = ref;
  agent.boundMesh = m->generation;
  // Equal position and boundPosition let PlanAgentPath skip its start lookup until the agent
  // moves.
  agent.position = agent.boundPosition = ToVector(nearest);
  agent.destination = agent.position;
  return true;
}

bool NavigationSystem::IsAgentOnMesh(NavAgentSlot& agent) {
  const AgentMesh* m = state_->MeshOf(agent.agentType);
  // An unbound agent is not searched for here; WarpAgent has to bind it first.
  if (!m || agent.boundMesh == 0) return false;
  if (agent.boundMesh == m->generation) return true;
  // The mesh was rebuilt under the agent: find its polygon again, once.
  const Vector3 ext = state_->WarpExtents(agent.agentType);
  dtPolyRef ref = 0;
  float nearest[3] = {};
  if (!state_->Nearest(*m, agent.position, ext, ref, nearest)) {
    agent.poly = 0;
    agent.boundMesh = 0;
    return false;
  }
  agent.poly = ref;
  agent.boundMesh = m->generation;
  // Only the bound point is snapped; the agent itself is not moved by a rebuild. If the two
  // differ, the next plan looks its start up again.
  agent.boundPosition = ToVector(nearest);
  return true;
}

bool NavigationSystem::PlanAgentPath(NavAgentSlot& agent, Vector3 target) {
  auto& s = *state_;
  const Vector3 keep = agent.position;
  agent.ClearPath();
  agent.position = keep;
  agent.destination = target;
  // Set ahead of the early returns below, so a failed plan reads as invalid with no path.
  agent.status = NavMeshPathStatus::PATH_INVALID;
  if (!IsAgentOnMesh(agent)) return false;
  const AgentMesh& m = *s.MeshOf(agent.agentType);
  dtNavMeshQuery& q = *m.query;

  // 1. Both ends on the mesh. The agent may have walked off its bound polygon since it
  // was bound, so its start polygon is looked up again.
  dtPolyRef startRef = agent.poly;
  float start[3] = {agent.position.x, agent.position.y, agent.position.z};
  if (!(agent.position == agent.boundPosition)) {
    const Vector3 warpExt = s.WarpExtents(agent.agentType);
    if (!s.Nearest(m, agent.position, warpExt, startRef, start)) {
      // Nearest left startRef at 0. The last bound polygon is used instead, starting from its
      // point closest to the agent.
      startRef = agent.poly;
      q.closestPointOnPoly(startRef, &agent.position.x, start, nullptr);
    }
    agent.poly = startRef;
  }
  const Vector3 targetExt = s.TargetExtents(agent.agentType);
  dtPolyRef endRef = 0;
  float end[3] = {};
  if (!s.Nearest(m, target, targetExt, endRef, end)) return false;

  // 2. A clear straight line over the mesh needs no search: the destination is the only
  // corner. Most re-plans of a chase inside one section end here.
  int n = 0;
  bool partial = false;
  dtStatus pulled = DT_SUCCESS;
  dtRaycastHit ray{};
  ray.path = s.path.data();
  ray.maxPath = MAX_PATH_POLYS;
  // A t of FLT_MAX means no wall was hit. The ray ignores the height of its end, so it can finish
  // on a floor above or below the target; the last polygon must therefore be endRef.
  if (dtStatusSucceed(q.raycast(startRef, start, end, &s.filter, 0, &ray)) && ray.t == FLT_MAX &&
      ray.pathCount > 0 && s.path[static_cast<std::size_t>(ray.pathCount - 1)] == endRef) {
    agent.corners[static_cast<std::size_t>(n++)] = ToVector(end);
  } else {
    // 3. Polygon corridor; when it stops short, aim at its last polygon's nearest point.
    int polyCount = 0;
    const dtStatus found =
        q.findPath(startRef, endRef, start, end, &s.filter, s.path.data(), &polyCount, MAX_PATH_POLYS);
    if (dtStatusFailed(found) || polyCount == 0) return false;
    const dtPolyRef last = s.path[static_cast<std::size_t>(polyCount - 1)];
    // A corridor cut at MAX_PATH_POLYS also ends on some other polygon, so a way of 1500 polygons
    // counts as partial with its first 1024.
    partial = last != endRef || dtStatusDetail(found, DT_PARTIAL_RESULT);
    float aim[3] = {end[0], end[1], end[2]};
    if (partial) q.closestPointOnPoly(last, end, aim, nullptr);

    // 4. String-pull into corners; the first point is the start itself.
    int straightCount = 0;
    // One point more than MAX_CORNERS, because the start comes back first and is not kept: 4
    // points give 3 corners.
    pulled = q.findStraightPath(start, aim, s.path.data(), polyCount, s.straight.data(), nullptr, nullptr,
                                &straightCount, NavAgentSlot::MAX_CORNERS + 1, 0);
    if (dtStatusFailed(pulled) || straightCount == 0) return false;
    for (int i = 1; i < straightCount; ++i) {
      agent.corners[static_cast<std::size_t>(n++)] = ToVector(&s.straight[static_cast<std::size_t>(i) * 3]);
    }
    // If start and aim coincide, only the start may come back. Adding aim keeps n at 1 or more,
    // which the n - 1 index below needs.
    if (n == 0) agent.corners[static_cast<std::size_t>(n++)] = ToVector(aim);
  }
  agent.cornerCount = n;
  agent.cornerIndex = 0;
  agent.lengthAfter[static_cast<std::size_t>(n - 1)] = 0.0f;
  // Summed from the back, so each entry is the way left after reaching its corner: gaps of 3 and 4
  // between three corners give 7, 4, 0.
  for (int i = n - 2; i >= 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    agent.lengthAfter[k] = agent.lengthAfter[k + 1] + Vector3::Distance(agent.corners[k], agent.corners[k + 1]);
  }
  agent.cornersTruncated = dtStatusDetail(pulled, DT_BUFFER_TOO_SMALL);
  agent.legStart = ToVector(start);
  agent.destination = ToVector(end);
  agent.hasPath = true;
  agent.pathMesh = m.generation;
  agent.status = partial ? NavMeshPathStatus::PATH_PARTIAL : NavMeshPathStatus::PATH_COMPLETE;
  return true;
}

bool NavigationSystem::IsAgentPathStale(const NavAgentSlot& agent) const {
  if (!agent.hasPath) return false;
  // After Clear the generation is 0, which no planned path carries, so the path is stale then too.
  if (agent.pathMesh != MeshGeneration(agent.agentType)) return true;
  // Walked to the last corner that fitted: the rest of the way needs a new plan.
  return agent.cornersTruncated && agent.cornerIndex == agent.cornerCount - 1;
}

void NavigationSystem::SetAgentType(NavAgentSlot& agent, int agentType) {
  if (!IsAgentTypeValid(agentType) || agent.agentType == agentType) return;
  agent.agentType = agentType;
  // The polygon reference belongs to the old type's mesh and may mean nothing in the new one. The
  // agent stays off the mesh until WarpAgent binds it.
  agent.poly = 0;
  agent.boundMesh = 0;
  agent.ClearPath();
  agent.status = NavMeshPathStatus::PATH_COMPLETE;
}
