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
    const TypeInfo* info = TypeRegistry::Find(typeid(*c));
    if (!info || !info->createComponent) {
      Log::Error("Cannot copy a component of " + source.Name() + ": its type is not registered", &source);
      continue;
    }
    std::unique_ptr<Component> made = info->createComponent();
    for (const auto& f : info->fields) f.ops->Copy(made.get(), c.get());
    Component* raw = copy->AddComponent(std::move(made), info->hooks);
    table.Add(c.get(), raw);
    copies.push_back(raw);
  }
  for (const auto& child : source.Children()) copy->AdoptChild(CopyNodes(*child, table, copies));
  return copy;
}

}  // namespace

std::unique_ptr<Node> CloneTree(const Node& source, RemapTable& table) {
  std::vector<Component*> copies;
  auto root = CopyNodes(source, table, copies);
  for (Component* c : copies) {
    const TypeInfo* info = TypeRegistry::Find(typeid(*c));
    for (const auto& f : info->fields) f.ops->Remap(c, table);
  }
  return root;
}

Node* InstantiateAndMap(const Node& source, Node* parent, RemapTable& table) {
  if (!parent) {
    Scene* scene = Scene::Current();
    if (!scene) {
      Log::Error("Instantiate: there is no scene to put " + source.Name() + " in");
      return nullptr;
    }
    parent = &scene->Root();
  }
  return parent->AdoptChild(CloneTree(source, table));
}

Node* Instantiate(const Node& source, Node* parent) {
  RemapTable table;
  return InstantiateAndMap(source, parent, table);
}

Node* Instantiate(const Template& source, Node* parent) {
  if (!source.Root()) return nullptr;
  return Instantiate(*source.Root(), parent);
}
