/*
 * Instantiates the chosen section templates and places them end to end, joined by transition
 * pieces. One running point, lastEnd, drives the layout: each piece is moved so that its entry
 * marker lands there, then its exit marker becomes the new point. Spawn groups are added to a
 * section before it is placed, and the navigation meshes come last, once the whole chain stands.
 */
#include "game/level/LevelBuilder.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/nav/NavigationSystem.h"
#include "game/level/BGBuilding.h"
#include "game/level/SectionMarkers.h"
#include "game/toolkit/RandomExtensions.h"

namespace {

// Without a marker the node's own position stands in, so a piece lacking both markers takes up no
// length in the chain.
Vector3 MarkerOr(const Ref<Node>& marker, const Node& fallback) {
  const Node* n = marker.Get();
  return n ? n->transform.Position() : fallback.transform.Position();
}

}  // namespace

BuiltLevel LevelBuilder::CreateAllSection(const CoreDef& def, const LevelDef* level,
                                          const std::vector<Ref<Section>>& templates, Node& parent, Random& random) {
  BuiltLevel built;
  Node* root = parent.CreateChild("Level");
  built.levelRoot = root;
  Vector3 lastEnd{};
  const bool mirror = level && level->allowMirrorSections;
  SectionTransition* previous = nullptr;

  for (std::size_t i = 0; i < templates.size(); ++i) {
    if (i == 0) {
      previous = CreateTransition(def.startPrefab.Get(), lastEnd, *root);
      built.startTrans = previous;
      if (previous) previous->Next();
    }
    const Section* source = templates[i].Get();
    if (!source) continue;
    // Both coins are tossed, x first, whenever mirroring is allowed.
    const bool mirrorX = mirror && Toolkit::RandomExtensions::Bool(random);
    const bool mirrorZ = mirror && Toolkit::RandomExtensions::Bool(random);

    Section* section = Instantiate(*source, root);
    if (!section) continue;
    Node& node = section->node();
    node.SetName(source->node().Name());  // analytics reports the template's name
    // The scale must be set before any marker or slot position is read, since mirroring moves them
    // around the section's origin.
    node.transform.SetLocalScale({mirrorX ? -1.0f : 1.0f, 1.0f, mirrorZ ? -1.0f : 1.0f});
    CreateSpawnGroups(def, *section, random);
    section->Setup(def);

    const Ref<Node>& entry = mirrorZ ? section->sectionEnd : section->sectionStart;
    const Ref<Node>& exit = mirrorZ ? section->sectionStart : section->sectionEnd;
    // Subtracting the node's position leaves the entry marker's offset. With lastEnd at z 10 and
    // markers at -4 and 6, the section goes to 14 and ends at 20. Mirrored in z, it enters by the
    // marker now at -6, goes to 16 and ends at 20 as well.
    node.transform.SetPosition(lastEnd - (MarkerOr(entry, node) - node.transform.Position()));
    built.sections.push_back(section);
    lastEnd = MarkerOr(exit, node);

    const bool last = i + 1 == templates.size();
    // The same piece closes this section and, through `previous`, opens the next. Without a prefab
    // it is null and lastEnd stays, so the next section starts right at this one's exit.
    SectionTransition* piece =
        CreateTransition(last ? def.finishPrefab.Get() : def.transitionPrefab.Get(), lastEnd, *root);
    if (last) built.finalTrans = piece;
    section->endTransition = piece;
    section->startTransition = previous;
    previous = piece;
  }
  // An empty run has nothing to walk on.
  if (!templates.empty()) BuildNavMeshes(*root);
  return built;
}

SectionTransition* LevelBuilder::CreateTransition(const SectionTransition* prefab, Vector3& lastEnd, Node& parent) {
  if (!prefab) return nullptr;
  // The offset is measured on the prefab, but the end marker further down must be read from the
  // copy after it has been moved.
  const Vector3 offset = MarkerOr(prefab->start, prefab->node()) - prefab->transform().Position();
  SectionTransition* piece = Instantiate(*prefab, &parent);
  if (!piece) return nullptr;
  piece->transform().SetPosition(lastEnd - offset);
  lastEnd = MarkerOr(piece->end, piece->node());
  return piece;
}

void LevelBuilder::CreateSpawnGroups(const CoreDef& def, Section& section, Random& random) {
  std::vector<AISpawnGroupPos*> slots;
  // The slots are collected before any group is added, so slots inside a new group are not filled
  // in turn.
  section.node().GetComponentsInChildren(slots);
  for (AISpawnGroupPos* slot : slots) {
    if (def.spawnGroups.empty()) {
      Log::Warning("Section {} has spawn-group slots but CoreDef {} lists no spawn group", section.Name(), def.Name());
      return;
    }
    const AISpawnGroup* group = Toolkit::RandomExtensions::ListElem(random, def.spawnGroups).Get();
    // An empty entry in the list leaves this slot without a group.
    if (!group) continue;
    if (Node* copy = Instantiate(group->node(), &section.node())) {
      copy->transform.SetPositionAndRotation(slot->transform().Position(), slot->transform().Rotation());
    }
  }
}

int LevelBuilder::BuildNavMeshes(const Node& root) {
  NavigationSystem* nav = NavigationSystem::Current();
  if (!nav) {
    Log::Warning("No navigation system: the level is built without navigation meshes");
    return 0;
  }
  int built = 0;
  for (int agentType = 0; agentType < 2; ++agentType) {
    if (nav->IsAgentTypeValid(agentType) && nav->BuildFromColliders(agentType, root)) ++built;
  }
  return built;
}

void LevelBuilder::SetBuildingsVisible(const Node& root, bool visible) {
  std::vector<BGBuilding*> buildings;
  // `true` includes inactive nodes; without it, buildings once hidden could not be found and shown
  // again.
  root.GetComponentsInChildren(buildings, true);
  for (BGBuilding* b : buildings) b->node().SetActive(visible);
}
