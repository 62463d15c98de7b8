#pragma once
// Lays a run out in a straight chain under a new "Level" node: the start piece, then each
// section followed by a joining piece, the last one by the finish piece. Pieces meet at
// their markers: a piece's `start` lands on the previous `end`; a section's entry marker
// lands there too and its exit marker is where the next piece starts. Sections may be
// mirrored (negative x and/or z scale); mirrored along the way (z) they are walked from
// `sectionEnd` to `sectionStart`. Pieces are never mirrored.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "game/level/CoreDef.h"
#include "game/level/LevelDef.h"
#include "game/level/Section.h"
#include "game/level/SectionTransition.h"

struct BuiltLevel {
  Ref<Node> levelRoot;
  std::vector<Ref<Section>> sections;  // in play order
  Ref<SectionTransition> startTrans;
  Ref<SectionTransition> finalTrans;
};

class LevelBuilder {
 public:
  // Mirroring is drawn only when `level` allows it (x first, then z). Null templates are
  // skipped. The navigation meshes are built at the end (BuildNavMeshes).
  static BuiltLevel CreateAllSection(const CoreDef& def, const LevelDef* level,
                                     const std::vector<Ref<Section>>& templates, Node& parent, Random& random);
  // A copy of `prefab` under `parent` whose `start` marker lies on lastEnd; lastEnd moves to
  // the copy's `end` marker. Null (lastEnd kept) without a prefab.
  static SectionTransition* CreateTransition(const SectionTransition* prefab, Vector3& lastEnd, Node& parent);
  // A group drawn from def.spawnGroups at every active spawn-group slot of the section.
  static void CreateSpawnGroups(const CoreDef& def, Section& section, Random& random);
  // Meshes for the first two agent types of the current navigation system, from the
  // colliders under root. Answers how many were built.
  static int BuildNavMeshes(const Node& root);
  // Every BGBuilding under root, hidden ones included.
  static void SetBuildingsVisible(const Node& root, bool visible);
};
