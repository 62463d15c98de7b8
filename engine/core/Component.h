#pragma once
// A piece of data or behaviour attached to a node. Components are created by their
// node (Node::AddComponent) and die with it or through Destroy.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

class Node;
class Transform;

class Component : public Object {
 public:
  ~Component() override = default;

  Node& node() const { return *node_; }
  // False while a factory or a template copy is still filling the component in.
  bool HasNode() const { return node_ != nullptr; }
  Transform& transform() const;
  const std::string& Name() const;

  template <class T>
  T* GetComponent() const;

  // Hook bits of the concrete type, filled in at creation (see HooksOf in Behaviour.h).
  uint8_t HookBits() const { return hooks_; }

  // Once, as the component joins a live scene, active or not and before any Awake: room for
  // what play needs, so that a parked copy woken in play makes nothing. Its own fields only;
  // other objects of the scene may not be ready.
  virtual void PrepareForPlay() {}

 protected:
  Component() = default;

 private:
  friend class Node;
  Node* node_ = nullptr;
  uint8_t hooks_ = 0;
};
