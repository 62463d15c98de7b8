#pragma once
// Plays a one-shot effect template at a node, parented to the node's parent, so the copy is
// released with the run. Stands in for the toolkit's pooled effect player until it exists.
class Node;

namespace EffectSpawner {
// The effect's copy, active, or null when it could not be made.
Node* Play(const Node& effectTemplate, Node& at);
}  // namespace EffectSpawner
