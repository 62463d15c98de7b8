/*
 * Turns triangles into a tiled Detour mesh by way of Recast. BuildNavMesh converts the settings to
 * voxel units, marks walkable triangles and their ground bounds once, then has worker threads run
 * BuildTile over a grid of tiles. The workers share read-only input and an atomic tile counter and
 * write only to their own tile's result, so they need no lock. After they have joined, the calling
 * thread adds the tiles to the mesh and settles which error is reported. NavBuildKey hashes the
 * inputs, so that equal builds can be recognised.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <sched.h>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavigationSettings.h"

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// The CPUs this process may run on (a container or taskset may allow fewer than the
// machine has): more threads than that only queue behind each other.
int AllowedCpuCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The call can fail, for instance when the machine has more CPUs than the set can hold; the
  // fallback may report 0, hence its floor of 1.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Recast reports through its context; keep the first error for the caller's message.
class BuildContext final : public rcContext {
 public:
  BuildContext() : rcContext(true) {}
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Later errors are dropped until firstError is cleared, which the worker does after each
    // failed tile.
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<std::size_t>(len));
  }
};

// One overload per Recast type, so that RcPtr frees whatever BuildTile has allocated on each of
// its early returns.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, HeightfieldDeleter>;

constexpr unsigned short POLY_FLAG_WALK = 1;
// Also the most corners Detour accepts in one polygon.
constexpr int VERTS_PER_POLY = 6;

// Triangles with their walkable marks, shared by every tile.
struct SourceMesh {
  // verts and tris point into the geometry's own vectors, so the geometry must stay unchanged
  // until the build ends.
  const float* verts = nullptr;
  int vertCount = 0;
  const int* tris = nullptr;
  int triCount = 0;
  std::vector<unsigned char> areas;
  std::vector<float> triBounds;  // min x, min z, max x, max z per triangle
};

// data is a raw Detour allocation: BuildNavMesh must either hand it to the mesh or release it with
// dtFree.
struct TileResult {
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
};

// Builds one tile; empty tiles answer true with no data.
bool BuildTile(BuildContext& ctx, const SourceMesh& src, const rcConfig& base, int tx, int ty, const float* tileMin,
               const float* tileMax, std::vector<int>& triScratch, std::vector<unsigned char>& areaScratch,
               TileResult& out) {
  rcConfig cfg = base;
  rcVcopy(cfg.bmin, tileMin);
  rcVcopy(cfg.bmax, tileMax);
  // The tile grows by its border on x and z, so that it sees the neighbours' geometry and its
  // edges match theirs. A border of 6 cells of 0.25 adds 1.5 on each side.
  const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] -= pad;
  cfg.bmin[2] -= pad;
  cfg.bmax[0] += pad;
  cfg.bmax[2] += pad;

  // 1. Triangles touching the padded tile.
  triScratch.clear();
  areaScratch.clear();
  for (int i = 0; i < src.triCount; ++i) {
    const float* b = &src.triBounds[static_cast<std::size_t>(i) * 4];
    // Bounds are stored as x, z, x, z, while Recast's arrays hold z at index 2. Height is not
    // tested, and a triangle that only touches the tile is kept.
    if (b[0] > cfg.bmax[0] || b[2] < cfg.bmin[0] || b[1] > cfg.bmax[2] || b[3] < cfg.bmin[2]) continue;
    triScratch.insert(triScratch.end(), src.tris + i * 3, src.tris + i * 3 + 3);
    // Unwalkable triangles are copied too: they still block space and headroom.
    areaScratch.push_back(src.areas[static_cast<std::size_t>(i)]);
  }
  if (areaScratch.empty()) return true;

  // 2. Voxelise and keep what an agent can stand on.
  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return false;
  }
  if (!rcRasterizeTriangles(&ctx, src.verts, src.vertCount, triScratch.data(), areaScratch.data(),
                            static_cast<int>(areaScratch.size()), *solid, cfg.walkableClimb)) {
    return false;
  }
  // No ledge filter: a drop beyond the climb already disconnects the cells, and erosion
  // then keeps the agent's radius from the edge. It was the costliest pass of the build.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  // Must follow the low-obstacle filter, which can make spans walkable again, such as a kerb
  // within the climb; those still have to pass the headroom check.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  // The compact field replaces it, so its memory is released before the next passes; several
  // workers may hold such fields at once.
  solid.reset();
  // Pulls the walkable area back by the agent's radius, so that paths can treat the agent as a
  // point. It has to happen before regions are formed from that area.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;

  // 3. Regions, contours, polygons. Monotone partitioning is several times faster than
  // watershed and the long thin polygons it can make do not matter to string-pulled paths.
  if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
  RcPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;
  // Nothing was left to stand on, which is an empty tile and not a failure.
  if (contours->nconts == 0) return true;
  RcPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return false;
  RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    return false;
  }
  if (polys->npolys == 0) return true;
  for (int i = 0; i < polys->npolys; ++i) {
    if (polys->areas[i] == RC_WALKABLE_AREA) polys->areas[i] = 0;
    // Detour's default query filter passes over polygons that have no flag set, so each one needs
    // at least this.
    polys->flags[i] = POLY_FLAG_WALK;
  }

  // 4. Pack for Detour.
  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Back to world units from the rounded voxel counts: a height of 2.0 with 0.3 voxels became 7
  // voxels and is stored as about 2.1.
  params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
  params.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
  params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
  params.tileX = tx;
  // Detour's second tile axis runs along world z.
  params.tileY = ty;
  // Taken from the polygon mesh, because Recast has already removed the border there; cfg's bounds
  // still include it.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // Lets box queries inside the tile skip most polygons.
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    ctx.log(RC_LOG_ERROR, "tile (%d, %d): Detour refused the tile data", tx, ty);
    return false;
  }
  out.polygons = polys->npolys;
  return true;
}

// Smallest number of bits that can number v items: 1 gives 0, 5 gives 3, 8 gives 3.
int CeilLog2(unsigned v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

// FNV-1a over raw bytes.
class KeyHash {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& value) {
    // Hashes the object's bytes, so T must have no padding, whose content is not defined.
    Add(&value, sizeof(value));
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

uint64_t NavBuildKey(const NavInputGeometry& geometry, const NavAgentType& agent, const NavigationSettings& settings) {
  KeyHash h;
  h.Add(geometry.Vertices().data(), geometry.Vertices().size() * sizeof(Vector3));
  h.Add(geometry.Indices().data(), geometry.Indices().size() * sizeof(int));
  // A new setting that affects the mesh must be added here, or changing it would leave the key the
  // same. buildThreads is left out because it does not change the result. The order of the values
  // is part of the key.
  for (float f : {agent.radius, agent.height, agent.maxClimb, agent.maxSlope, settings.voxelSize, settings.voxelHeight,
                  settings.minRegionArea, settings.maxEdgeLength, settings.maxSimplificationError,
                  settings.detailSampleDistance}) {
    h.Add(f);
  }
  h.Add(settings.tileSize);
  return h.Value();
}

// `error` must be empty on entry, since the joining loop takes any text in it as a failure. All
// tiles succeed or no mesh is returned.
NavMeshPtr BuildNavMesh(const NavInputGeometry& geometry, const NavAgentType& agent, const NavigationSettings& settings,
                        NavBuildStats& stats, std::string& error) {
  const auto start = std::chrono::steady_clock::now();
  stats = NavBuildStats{};
  stats.inputTriangles = geometry.TriangleCount();
  if (geometry.Empty()) {
    error = "no geometry to build on";
    return nullptr;
  }
  static_assert(sizeof(Vector3) == 3 * sizeof(float), "Recast reads vertices as packed floats");
  SourceMesh src;
  src.verts = &geometry.Vertices()[0].x;
  src.vertCount = static_cast<int>(geometry.Vertices().size());
  src.tris = geometry.Indices().data();
  src.triCount = geometry.TriangleCount();

  // 1. Grid and agent sizes in voxels.
  rcConfig cfg{};
  cfg.cs = settings.voxelSize;
  cfg.ch = settings.voxelHeight;
  cfg.walkableSlopeAngle = agent.maxSlope;
  // Height and radius round up and climb rounds down, so rounding never lets an agent through
  // where its real size would not fit. With 0.2 voxels, a radius of 0.5 becomes 3 cells and a
  // climb of 0.5 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(agent.height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(agent.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(agent.radius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = settings.maxSimplificationError;
  const float cellArea = cfg.cs * cfg.cs;
  cfg.minRegionArea = static_cast<int>(settings.minRegionArea / cellArea);
  // Region areas are counted in cells. With 0.25 voxels a cell covers 0.0625, so a minimum area of
  // 2 gives 32 cells, while the merge limit is at least 16 / 0.0625 = 256.
  cfg.mergeRegionArea = std::max(cfg.minRegionArea, static_cast<int>(16.0f / cellArea));
  cfg.maxVertsPerPoly = VERTS_PER_POLY;
  cfg.tileSize = settings.tileSize;
  // Erosion also eats inward from the edge of the voxel field, so the border must exceed the
  // radius. A radius of 3 cells gives a border of 6, and a 64-cell tile is voxelised at 76 x 76.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  // Recast's detail pass without samples (distance 0) can loop forever on tiled input, so
  // it always samples, at least once per cell.
  cfg.detailSampleDist = std::max(settings.detailSampleDistance, cfg.cs);
  cfg.detailSampleMaxError = cfg.ch;

  float bmin[3] = {geometry.BoundsMin().x, geometry.BoundsMin().y, geometry.BoundsMin().z};
  float bmax[3] = {geometry.BoundsMax().x, geometry.BoundsMax().y, geometry.BoundsMax().z};
  int gw = 0, gh = 0;
  rcCalcGridSize(bmin, bmax, cfg.cs, &gw, &gh);
  // Rounds up: 100 cells in tiles of 64 need 2. Input with no extent on an axis still gets one
  // tile.
  const int tilesX = std::max(1, (gw + cfg.tileSize - 1) / cfg.tileSize);
  const int tilesZ = std::max(1, (gh + cfg.tileSize - 1) / cfg.tileSize);
  const int tileBits = CeilLog2(static_cast<unsigned>(tilesX * tilesZ));
  if (tileBits > 14) {
    error = fmt::format("{} x {} tiles are too many; raise tileSize or voxelSize", tilesX, tilesZ);
    return nullptr;
  }
  // Tile and polygon numbers share 22 bits of a reference; in Detour's 32-bit form the other 10
  // hold the salt. A grid of 5 x 3 tiles takes 4 bits and leaves 18 for polygons; at the limit of
  // 14 there are 8, or 256 polygons per tile.
  const int polyBits = 22 - tileBits;

  // 2. Walkable marks once for all triangles; bounds for the per-tile selection.
  BuildContext ctx;
  // Starts as unwalkable, because Recast's marking only sets the triangles within the slope and
  // leaves the others alone.
  src.areas.assign(static_cast<std::size_t>(src.triCount), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, src.verts, src.vertCount, src.tris, src.triCount,
                          src.areas.data());
  src.triBounds.resize(static_cast<std::size_t>(src.triCount) * 4);
  for (int i = 0; i < src.triCount; ++i) {
    float* b = &src.triBounds[static_cast<std::size_t>(i) * 4];
    b[0] = b[1] = INFINITY;
    b[2] = b[3] = -INFINITY;
    for (int k = 0; k < 3; ++k) {
      const float* v = src.verts + src.tris[i * 3 + k] * 3;
      b[0] = std::min(b[0], v[0]);
      b[1] = std::min(b[1], v[2]);
      b[2] = std::max(b[2], v[0]);
      b[3] = std::max(b[3], v[2]);
    }
  }

  NavMeshPtr mesh(dtAllocNavMesh());
  dtNavMeshParams params{};
  // The same origin and tile size place the tiles in the workers below; the two must agree, or
  // Detour would look for a position in the wrong tile.
  rcVcopy(params.orig, bmin);
  params.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
  params.tileHeight = params.tileWidth;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << polyBits;
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    error = "Detour could not set up the mesh";
    return nullptr;
  }

  // 3. Tiles on worker threads, each with its own context and scratch; they join the mesh
  // afterwards in tile order, so the result does not depend on the threads.
  const int tileCount = tilesX * tilesZ;
  std::vector<TileResult> tiles(static_cast<std::size_t>(tileCount));
  std::vector<std::string> tileErrors(static_cast<std::size_t>(tileCount));
  std::atomic<int> nextTile{0};
  auto work = [&] {
    BuildContext tileCtx;
    std::vector<int> triScratch;
    std::vector<unsigned char> areaScratch;
    // The atomic increment gives each index to exactly one thread, so a thread with cheap tiles
    // simply takes more of them.
    for (int t = nextTile++; t < tileCount; t = nextTile++) {
      const int tx = t % tilesX;
      const int tz = t / tilesX;
      const float tileMin[3] = {bmin[0] + static_cast<float>(tx) * params.tileWidth, bmin[1],
                                bmin[2] + static_cast<float>(tz) * params.tileHeight};
      // Tiles split only x and z; each covers the full height.
      const float tileMax[3] = {tileMin[0] + params.tileWidth, bmax[1], tileMin[2] + params.tileHeight};
      // The vector was sized beforehand and never grows here, so this reference stays valid while
      // other threads write their own entries.
      auto& tile = tiles[static_cast<std::size_t>(t)];
      if (!BuildTile(tileCtx, src, cfg, tx, tz, tileMin, tileMax, triScratch, areaScratch, tile)) {
        tileErrors[static_cast<std::size_t>(t)] = tileCtx.firstError.empty() ? "out of memory" : tileCtx.firstError;
        // The context serves all tiles of this worker; without clearing, a later failure would
        // repeat this message.
        tileCtx.firstError.clear();
      }
    }
  };
  // The calling thread counts as one of these: 4 means three extra workers. There are never more
  // threads than tiles.
  const int threads = std::clamp(settings.buildThreads > 0 ? settings.buildThreads : AllowedCpuCount(), 1, tileCount);
  {
    // jthread joins when destroyed, so the end of this scope waits for every tile before the
    // results are read.
    std::vector<std::jthread> workers;
    for (int i = 1; i < threads; ++i) workers.emplace_back(work);
    work();
  }
  stats.threads = threads;

  for (int t = 0; t < tileCount; ++t) {
    auto& tile = tiles[static_cast<std::size_t>(t)];
    const int tx = t % tilesX;
    const int tz = t / tilesX;
    if (error.empty() && !tileErrors[static_cast<std::size_t>(t)].empty()) {
      error = fmt::format("tile ({}, {}) failed: {}", tx, tz, tileErrors[static_cast<std::size_t>(t)]);
    }
    // More polygons than polyBits can number would not fit in a reference.
    if (error.empty() && tile.data && tile.polygons > params.maxPolys) {
      error = fmt::format("tile ({}, {}) has {} polygons, more than {}; lower tileSize", tx, tz, tile.polygons,
                          params.maxPolys);
    }
    if (!tile.data) continue;
    // After the first error the loop goes on only to free the remaining tiles, and that error is
    // the one reported.
    if (!error.empty()) {
      dtFree(tile.data);
      continue;
    }
    // With DT_TILE_FREE_DATA the mesh owns the data once the tile is added; if adding fails, it is
    // still ours to free.
    if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile.data);
      error = fmt::format("tile ({}, {}) could not join the mesh", tx, tz);
      continue;
    }
    ++stats.tiles;
    stats.polygons += tile.polygons;
  }
  if (!error.empty()) return nullptr;
  stats.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Checked last, so stats are filled in even when nothing was walkable.
  if (stats.polygons == 0) {
    error = "no walkable surface in the geometry";
    return nullptr;
  }
  return mesh;
}
