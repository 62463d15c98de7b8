#pragma once
// Keeps one pooled copy of a template as its child, renewed whenever its own pooled
// object is reused: parking the object releases the copy (OnRelease), taking it again
// spawns a fresh one (OnReset). T is the component type the template is referenced by.
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/PooledObjectListener.h"
#include "game/toolkit/PoolsManager.h"

namespace Toolkit {

template <class T>
class GenericPrefabSpawner : public Behaviour, public PooledObjectListener {
 public:
  Ref<T> prefab;
  Ref<T> instance;  // the copy now spawned, or none

  void Awake() override { Spawn(); }

  void Spawn() {
    T* source = prefab.Get();
    if (!source) return;
    Clean();
    T* copy = PoolsManager::InstantiatePrefab(*source, &node());
    if (!copy) return;
    instance = copy;
    Transform& t = TransformOf(*copy);
    t.SetLocalPosition({});
    t.SetLocalRotation(Quaternion::Identity());
    t.SetLocalScale({1, 1, 1});
    NodeOf(*copy).SetActive(true);
    OnSpawned();
  }

  void Clean() {
    if (T* live = instance.Get(); live && NodeOf(*live).Parent() == &node()) {
      PoolsManager::ReleaseObject(&NodeOf(*live));
    }
    instance.Reset();
    // Walk backwards: a pooled child moves away from under us as it is parked.
    for (std::size_t i = node().ChildCount(); i-- > 0;) {
      if (Node* child = node().GetChild(i); child && !child->IsDestroyPending()) PoolsManager::ReleaseObject(child);
    }
  }

  void OnRelease() override { Clean(); }
  void OnReset() override { Spawn(); }

 protected:
  virtual void OnSpawned() {}

 private:
  static Node& NodeOf(T& t) {
    if constexpr (std::is_same_v<T, Node>) {
      return t;
    } else {
      return t.node();
    }
  }
  static Transform& TransformOf(T& t) { return NodeOf(t).transform; }
};

}  // namespace Toolkit
