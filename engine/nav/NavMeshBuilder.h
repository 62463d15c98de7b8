#pragma once
// Voxelises world-space triangles into a tiled Detour navigation mesh for one agent type.
// Internal to engine/nav: only the navigation system calls it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/nav/NavBuildStats.h"

class dtNavMesh;
class NavInputGeometry;
class NavigationSettings;
struct NavAgentType;

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Same key, same mesh: a hash of the triangles and of every setting the build reads.
uint64_t NavBuildKey(const NavInputGeometry& geometry, const NavAgentType& agent, const NavigationSettings& settings);

// The mesh, or null with `error` set. An input with no walkable surface gives a null mesh
// and an error too: the caller decides how loud that is.
NavMeshPtr BuildNavMesh(const NavInputGeometry& geometry, const NavAgentType& agent, const NavigationSettings& settings,
                        NavBuildStats& stats, std::string& error);
