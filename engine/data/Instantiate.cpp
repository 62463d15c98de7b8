/*
 * Copies node trees in two passes. The first builds detached copies, duplicates field values and
 * records each source and copy in the table; the second uses the full table to redirect
 * references. Only then is a copy adopted by its parent, so code that wakes there sees finished
 * references. Scenes add one more step, holding their roots inactive until the last is placed.
 */
#include "engine/data/Instantiate.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

namespace {

std::unique_ptr<Node> CopyNodes(const Node& source, RemapTable& table, std::vector<Component*>& copies) {
  auto copy = Node::CreateDetached(source.Name());
  copy->SetLayer(source.Layer());
  copy->SetActive(source.ActiveSelf());
  copy->transform.SetLocalPosition(source.transform.LocalPosition());
  copy->transform.SetLocalRotation(source.transform.LocalRotation());
  copy->transform.SetLocalScale(source.transform.LocalScale());
  table.Add(&source, copy.get());
  for (const auto& c : source.Components()) {
    // Looked up by the component's dynamic type, so the copy is made as the derived class and not
    // as a bare Component.
    const TypeInfo* info = TypeRegistry::Find(typeid(*c));
    if (!info || !info->createComponent) {
      Log::Error(&source, "Cannot copy a component of {}: its type is not registered", source.Name());
      // The rest of the tree is still copied; references to the skipped component find no entry
      // and keep pointing at the source.
      continue;
    }
    std::unique_ptr<Component> made = info->createComponent();
    // Values go in before the component is attached, so AddComponent receives it already filled.
    for (const auto& f : info->fields) f.ops->Copy(made.get(), c.get());
    Component* raw = copy->AddComponent(std::move(made), info->hooks);
    table.Add(c.get(), raw);
    copies.push_back(raw);
  }
  for (const auto& child : source.Children()) copy->AdoptChild(CopyNodes(*child, table, copies));
  return copy;
}

}  // namespace

std::vector<std::unique_ptr<Node>> CloneTrees(const std::vector<const Node*>& sources, RemapTable& table) {
  std::vector<Component*> copies;
  std::vector<std::unique_ptr<Node>> roots;
  roots.reserve(sources.size());
  for (const Node* source : sources) roots.push_back(CopyNodes(*source, table, copies));
  // Only once every tree is copied can a reference into any of them find its copy.
  for (Component* c : copies) {
    // Not null here: only components whose type was found in the first pass are in `copies`.
    const TypeInfo* info = TypeRegistry::Find(typeid(*c));
    for (const auto& f : info->fields) f.ops->Remap(c, table);
  }
  return roots;
}

std::unique_ptr<Node> CloneTree(const Node& source, RemapTable& table) {
  return std::move(CloneTrees({&source}, table).front());
}

void InstantiateScene(const SceneAsset& scene, Node& parent) {
  std::vector<const Node*> sources;
  for (const auto& root : scene.Roots()) sources.push_back(root.get());
  RemapTable table;
  std::vector<std::unique_ptr<Node>> roots = CloneTrees(sources, table);
  std::vector<std::pair<Node*, bool>> placed;
  for (auto& root : roots) {
    const bool active = root->ActiveSelf();
    // Adopting an active root could wake it before its siblings exist. With roots on, off, on, all
    // three are placed inactive, then the first and third are switched on in that order.
    root->SetActive(false);
    placed.emplace_back(parent.AdoptChild(std::move(root)), active);
  }
  for (auto& [node, active] : placed) node->SetActive(active);
}

namespace {
int64_t instantiatedTrees = 0;  // main thread only, like every copy
}  // namespace

Node* InstantiateAndMap(const Node& source, Node* parent, RemapTable& table) {
  if (!parent) {
    Scene* scene = Scene::Current();
    if (!scene) {
      Log::Error("Instantiate: there is no scene to put {} in", source.Name());
      return nullptr;
    }
    parent = &scene->Root();
  }
  // Counts one per call, however many nodes the tree has. CloneTree and InstantiateScene do not
  // pass through here and add nothing.
  ++instantiatedTrees;
  return parent->AdoptChild(CloneTree(source, table));
}

int64_t InstantiatedTreeCount() { return instantiatedTrees; }

Node* Instantiate(const Node& source, Node* parent) {
  RemapTable table;
  return InstantiateAndMap(source, parent, table);
}

Node* Instantiate(const Template& source, Node* parent) {
  // A template without a root gives null with no message logged.
  if (!source.Root()) return nullptr;
  return Instantiate(*source.Root(), parent);
}
