#pragma once
// Navigation designer data, at assets/settings/NavigationSettings.json: the agent types
// (index 0 is the first entry) and the voxel grid the meshes are built on.
#include <string>
#include <vector>

#include "engine/data/LoadContext.h"
#include "engine/data/Reflector.h"
#include "engine/nav/NavAgentType.h"

class NavigationSettings final : public Asset {
 public:
  std::vector<NavAgentType> agentTypes = {NavAgentType{}};
  float voxelSize = 0.2f;          // [Limit: > 0] horizontal cell, units; smaller is finer and slower
  float voxelHeight = 0.1f;        // [Limit: > 0] vertical cell, units
  int tileSize = 48;               // [Limit: 16..1024] cells per tile side; small tiles skip empty space
  float minRegionArea = 2.0f;      // [Limit: >= 0] square units; smaller islands are dropped
  float maxEdgeLength = 12.0f;     // [Limit: >= 0] units, 0 for no limit
  float maxSimplificationError = 1.3f;  // [Limit: >= 0] cells
  float detailSampleDistance = 1.2f;    // units between height samples of the detail mesh; at least one voxel
  int buildThreads = 0;            // [Limit: >= 0] threads a build uses for its tiles; 0 for every CPU the process may use

  // One rule broken: the field (with the entry's index and member for agent types) and
  // what was expected.
  struct Fault {
    std::string field;
    int index = -1;
    std::string member;
    std::string what;
    std::string Path() const;  // "agentTypes[1].radius"
  };
  void CollectFaults(std::vector<Fault>& faults) const;
  bool IsValid() const;
  // Load-time check: each fault names the file and JSON path.
  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<NavigationSettings>& r) {
    r.Field("agentTypes", &NavigationSettings::agentTypes)
        .Field("voxelSize", &NavigationSettings::voxelSize)
        .Field("voxelHeight", &NavigationSettings::voxelHeight)
        .Field("tileSize", &NavigationSettings::tileSize)
        .Field("minRegionArea", &NavigationSettings::minRegionArea)
        .Field("maxEdgeLength", &NavigationSettings::maxEdgeLength)
        .Field("maxSimplificationError", &NavigationSettings::maxSimplificationError)
        .Field("detailSampleDistance", &NavigationSettings::detailSampleDistance)
        .Field("buildThreads", &NavigationSettings::buildThreads);
  }
};
