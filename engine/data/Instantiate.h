#pragma once
// Copies a node tree (a template's or a live one) under a parent. The copy gets the
// source's names, layers, active flags, local placement and components with their
// reflected field values; references that pointed inside the source tree point at the
// matching parts of the copy, references outside it are kept. Awake/OnEnable run once
// the whole copy is in place, if it is active in the hierarchy.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/data/RemapTable.h"

class Template;

// Parent null means the current scene's root. Answers the copy's root, or null (with an
// error logged) when there is no scene to put it in.
Node* Instantiate(const Node& source, Node* parent = nullptr);
Node* Instantiate(const Template& source, Node* parent = nullptr);
// Copies the component's node tree and answers the copy of that component.
template <class T>
T* Instantiate(const T& component, Node* parent = nullptr);

// The copy as a detached tree, with the table of what became what.
std::unique_ptr<Node> CloneTree(const Node& source, RemapTable& table);
// Copies several trees at once, so that references between them point at the copies.
std::vector<std::unique_ptr<Node>> CloneTrees(const std::vector<const Node*>& sources, RemapTable& table);

class SceneAsset;
// Copies every root of a scene under `parent`, references between roots included. The
// roots wake in order once all of them are in place, so any Awake can find every root.
void InstantiateScene(const SceneAsset& scene, Node& parent);

Node* InstantiateAndMap(const Node& source, Node* parent, RemapTable& table);

// Trees copied into scenes since the process started: a run's summary shows whether
// steady play still makes new objects.
int64_t InstantiatedTreeCount();

template <class T>
T* Instantiate(const T& component, Node* parent) {
  RemapTable table;
  if (!InstantiateAndMap(component.node(), parent, table)) return nullptr;
  return static_cast<T*>(table.Find(&component));
}
