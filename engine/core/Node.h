#pragma once
// Scene object: name, layer, active flag, parent and ordered children, transform
// and components. A node is owned by its parent (scene roots by the scene's root,
// template trees by their asset). Never keep a Node* across frames: use Ref<Node>.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Scene;

class Node final : public Object {
 public:
  // A tree outside any scene, such as a template's; its components get no hooks.
  static std::unique_ptr<Node> CreateDetached(std::string name);
  ~Node() override;

  Transform transform{*this};

  const std::string& Name() const { return name_; }
  // In place: a pooled node renamed on each use keeps its name's storage.
  void SetName(std::string_view name) { name_.assign(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    layersVersion_.fetch_add(1, std::memory_order_relaxed);
  }
  // Changes whenever any node's layer changes.
  static uint64_t LayersVersion() { return layersVersion_.load(std::memory_order_relaxed); }

  bool ActiveSelf() const { return activeSelf_; }
  // Active and all its ancestors active. Detached trees count their own flags only.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Scene* GetScene() const { return scene_; }
  Node* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node* GetChild(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Room for `more` children beyond those it has, so that adding them later allocates nothing.
  void ReserveChildren(std::size_t more) { children_.reserve(children_.size() + more); }
  // Creates a child, last among its siblings, in this node's scene.
  Node* CreateChild(std::string name);
  // Moves under newParent (null: the scene root). worldPositionStays keeps the world
  // placement, otherwise the local values are kept. Moving a node under its own subtree
  // or into another scene is refused with an error.
  void SetParent(Node* newParent, bool worldPositionStays = true);
  // Moves an owned tree (a detached one) under this node, keeping its local values.
  Node* AdoptChild(std::unique_ptr<Node> child);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Node& ancestor) const;  // true for the node itself too
  // Path of names below this node, "A/B/C"; "." or "" is the node itself.
  Node* Find(std::string_view path) const;
  // Names from the scene root down, for messages.
  std::string Path() const;
  bool IsDestroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->hooks_ = HooksOf<T>();
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // For factories that create by type name; `hooks` comes from HooksOf<T>().
  Component* AddComponent(std::unique_ptr<Component> component, uint8_t hooks);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Changes whenever a component joins or leaves any node, so that what is learnt from
  // the components of nodes can be kept until then.
  static uint64_t ComponentsVersion() { return componentsVersion_.load(std::memory_order_relaxed); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  // This node, then its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_) {
      if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // This node, then its descendants depth first; inactive nodes are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }

 private:
  friend class Scene;
  explicit Node(std::string name);

  void AttachComponent(std::unique_ptr<Component> component);
  void AttachTo(Node& parent, std::unique_ptr<Node> self);
  std::unique_ptr<Node> DetachFromParent();
  void SetSceneRecursive(Scene* scene);
  bool ParentActive() const { return !parent_ || parent_->activeInHierarchy_; }
  // Activation walks: hooks on enter parents first, on exit children first.
  void EnterActive();
  void ExitActive();
  void EnableComponent(Component& c);

  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  static inline std::atomic<uint64_t> componentsVersion_{0};
  static inline std::atomic<uint64_t> layersVersion_{0};
};

template <class T>
T* Component::GetComponent() const {
  return node_->GetComponent<T>();
}
