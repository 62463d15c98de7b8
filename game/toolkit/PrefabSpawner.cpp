#include "game/toolkit/PrefabSpawner.h"

#include <vector>

namespace Toolkit {

void PrefabSpawner::RecursiveSpawn(Node& root) {
  if (auto* own = root.GetComponent<PrefabSpawner>()) own->Spawn();
  // Spawning replaces children: take the list first and skip what went away meanwhile.
  std::vector<PrefabSpawner*> found;
  root.GetComponentsInChildren(found, false);
  std::vector<Ref<Node>> nodes;
  for (PrefabSpawner* s : found) {
    if (&s->node() != &root) nodes.emplace_back(&s->node());
  }
  for (const Ref<Node>& n : nodes) {
    if (Node* live = n.Get(); live && live->ActiveInHierarchy()) RecursiveSpawn(*live);
  }
}

}  // namespace Toolkit
