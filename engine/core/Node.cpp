/*
 * Maintains the node tree: ownership links, the cached activeInHierarchy_ flag, and the behaviour
 * hooks that follow when either changes. Adoption, reparenting and SetActive put links and flags
 * in order first, then walk the subtree with EnterActive or ExitActive. Hooks run here only for
 * nodes that have a scene. They may change the tree during a walk, so the walks go by index and
 * recheck state rather than hold iterators.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

std::unique_ptr<Node> Node::CreateDetached(std::string name) {
  auto n = std::unique_ptr<Node>(new Node(std::move(name)));
  // Outside a scene nothing is active in the hierarchy; only activeSelf is meaningful.
  n->activeInHierarchy_ = false;
  return n;
}

Node* Node::CreateChild(std::string name) {
  auto n = std::unique_ptr<Node>(new Node(std::move(name)));
  n->activeInHierarchy_ = false;
  return AdoptChild(std::move(n));
}

Node* Node::AdoptChild(std::unique_ptr<Node> child) {
  assert(child && !child->parent_);  // Only a detached tree can be adopted.
  Node* raw = child.get();
  raw->AttachTo(*this, std::move(child));
  raw->transform.MarkDirty();
  if (scene_) {
    // The whole subtree gets its scene before a hook runs, since EnableComponent registers
    // behaviours through scene_ and a hook may reach nodes further down.
    raw->SetSceneRecursive(scene_);
    if (raw->activeSelf_ && activeInHierarchy_) raw->EnterActive();
  }
  return raw;
}

void Node::AttachTo(Node& parent, std::unique_ptr<Node> self) {
  parent_ = &parent;
  parent.children_.push_back(std::move(self));
}

std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  assert(it != siblings.end());
  // Ownership leaves the vector before the erase, which would otherwise destroy this node while
  // its own method is running.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetSceneRecursive(Scene* scene) {
  // Null or the scene it already has only rewrites the pointer, so components are not joined
  // twice.
  const bool joins = scene && scene != scene_;
  scene_ = scene;
  if (joins) {
    for (std::size_t i = 0; i < components_.size(); ++i) scene->JoinComponent(*components_[i]);
  }
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!scene_) return;
  if (active) {
    // Under an inactive parent only activeSelf_ changes; the parent's own EnterActive reads it
    // later.
    if (ParentActive() && !activeInHierarchy_) EnterActive();
  } else if (activeInHierarchy_) {
    ExitActive();
  }
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (!newParent) {
    if (!scene_) {
      Log::Error("SetParent: a node outside a scene needs a parent");
      return;
    }
    newParent = &scene_->Root();
  }
  if (newParent == parent_) return;
  // IsChildOf is true for the node itself, so this also refuses making a node its own parent.
  if (newParent->IsChildOf(*this)) {
    Log::Error(this, "SetParent: cannot move {} under its own subtree", name_);
    return;
  }
  if (newParent->scene_ != scene_) {
    Log::Error(this, "SetParent: cannot move {} between scenes", name_);
    return;
  }
  // World values are read while the old parent chain still stands; after the move they would come
  // out relative to the new one.
  Matrix4x4 oldWorld = transform.LocalToWorldMatrix();
  Quaternion oldRotation = transform.Rotation();
  const bool wasActive = activeInHierarchy_;
  std::unique_ptr<Node> self = DetachFromParent();
  AttachTo(*newParent, std::move(self));
  if (worldPositionStays) {
    transform.KeepWorldUnder(&newParent->transform, oldWorld, oldRotation);
  } else {
    transform.MarkDirty();
  }
  if (!scene_) return;
  const bool nowActive = activeSelf_ && newParent->activeInHierarchy_;
  // A move between two active parents, or two inactive ones, runs no hooks.
  if (wasActive && !nowActive) ExitActive();
  if (!wasActive && nowActive) EnterActive();
}

int Node::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int current = GetSiblingIndex();
  // SetAsLastSibling passes the child count, one past the last index, and relies on this clamp.
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (index == current) return;
  std::unique_ptr<Node> self = std::move(s[static_cast<std::size_t>(current)]);
  s.erase(s.begin() + current);
  // The index counts positions after the removal: moving A to 1 in A, B, C leaves B, C, then
  // inserts before C, giving B, A, C.
  s.insert(s.begin() + index, std::move(self));
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = this; n; n = n->parent_) {
    if (n == &ancestor) return true;
  }
  return false;
}

// Descends one name per round through direct children, inactive ones included, and takes the first
// of siblings that share a name. Empty and "." parts are skipped, so "A//B" and "A/./B" both reach
// B under A; ".." is matched as an ordinary name.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Node* next = nullptr;
    for (const auto& c : current->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    current = next;
  }
  return const_cast<Node*>(current);
}

std::string Node::Path() const {
  if (!parent_ || (scene_ && parent_ == &scene_->Root())) return name_;
  return parent_->Path() + "/" + name_;
}

Component* Node::AddComponent(std::unique_ptr<Component> component, uint8_t hooks) {
  // Set before attaching, because AttachComponent may join the scene and run Awake at once.
  component->hooks_ = hooks;
  Component* raw = component.get();
  AttachComponent(std::move(component));
  return raw;
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
  component->node_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  componentsVersion_.fetch_add(1, std::memory_order_relaxed);
  if (scene_) scene_->JoinComponent(c);
  if (scene_ && activeInHierarchy_) EnableComponent(c);
}

void Node::EnableComponent(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  if (!b->awoken_) {
    b->awoken_ = true;
    b->Awake();
  }
  // Tested after Awake, which may switch off the node or the behaviour. enableNotified_ prevents a
  // second OnEnable when EnterActive reaches a component that a hook added, and so enabled, during
  // the same walk.
  if (!activeInHierarchy_ || !b->enabled_ || b->enableNotified_) return;
  b->enableNotified_ = true;
  scene_->RegisterEnabled(*b);
  b->OnEnable();
}

void Node::EnterActive() {
  activeInHierarchy_ = true;
  // Hooks may add components or children, or switch this node off again.
  for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) EnableComponent(*components_[i]);
  for (std::size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) {
    Node& child = *children_[i];
    if (child.activeSelf_ && !child.activeInHierarchy_) child.EnterActive();
  }
}

void Node::ExitActive() {
  // Cleared before the hooks run, so that a component added by one of them is not enabled on a
  // node that is going inactive.
  activeInHierarchy_ = false;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    Node& child = *children_[i];
    if (child.activeInHierarchy_) child.ExitActive();
  }
  for (std::size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b) continue;
    // Outside the enableNotified_ test, so a disabled behaviour's routines stop too.
    b->StopAllRoutines();
    if (b->enableNotified_) {
      b->enableNotified_ = false;
      scene_->UnregisterEnabled(*b);
      b->OnDisable();
    }
  }
}
