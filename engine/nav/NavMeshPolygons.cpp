/*
 * Appends one agent type's mesh polygons as a flat corner list plus a corner count per polygon, so
 * readers step through both together.
 */
#include <DetourNavMesh.h>

#include "engine/nav/NavigationSystem.h"

void NavigationSystem::AppendMeshPolygons(int agentType, std::vector<Vector3>& corners,
                                          std::vector<int>& cornerCounts) const {
  const auto* mesh = static_cast<const dtNavMesh*>(NativeNavMesh(agentType));
  if (!mesh) return;
  for (int t = 0; t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    // Slots run to the mesh's capacity; one without a header holds no tile.
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // These are links between two points, without any surface.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      for (int v = 0; v < poly.vertCount; ++v) {
        const float* at = &tile->verts[poly.verts[v] * 3];
        corners.push_back({at[0], at[1], at[2]});
      }
      cornerCounts.push_back(poly.vertCount);
    }
  }
}
