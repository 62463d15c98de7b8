/*
 * Copies a template beside a node, placing the copy before activating it so that an inactive
 * template starts at the node's pose.
 */
#include "game/actors/EffectSpawner.h"

#include "engine/core/Node.h"
#include "engine/data/Instantiate.h"

namespace EffectSpawner {

Node* Play(const Node& effectTemplate, Node& at) {
  Node* copy = Instantiate(effectTemplate, at.Parent());
  if (!copy) return nullptr;
  copy->transform.SetPositionAndRotation(at.transform.Position(), at.transform.Rotation());
  copy->SetActive(true);
  return copy;
}

}  // namespace EffectSpawner
