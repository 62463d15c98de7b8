#pragma once
// Recycles copies of poolable templates (those with a PooledObject) instead of creating
// and destroying them. The static operations work with or without a manager in the scene:
// without one, or for a template without PooledObject, copies are plainly made and destroyed.
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/Pool.h"
#include "game/toolkit/PooledObject.h"
#include "game/toolkit/PreloadPrefab.h"
#include "game/toolkit/UniqueInstance.h"

namespace Toolkit {

class PoolsManager : public UniqueInstance<PoolsManager> {
 public:
  // Parked copies hang here; the manager's own node when unset.
  Ref<Node> poolsContainer;
  std::vector<PreloadPrefab> preloadPrefabs;
  // Sound objects (of sounds played from a clip) made parked when the scene starts: as many
  // as may play at once, so that sounds in play make none.
  int preloadSounds = 32;  // [Limit: >= 0]

  // A copy of the template's node tree under `parent`, answering the copy's T. The default
  // rotation (all zero) counts as the identity.
  template <class T>
  static T* InstantiatePrefab(T& prefab, Node* parent, Vector3 position = {}, Quaternion rotation = {0, 0, 0, 0},
                              bool startActive = false);
  // The same for a template referenced by its node.
  static Node* InstantiatePrefab(Node& prefab, Node* parent, Vector3 position = {}, Quaternion rotation = {0, 0, 0, 0},
                                 bool startActive = false);
  static void ReleaseObject(Node* obj);
  static void ReleasePooledObject(PooledObject* obj);
  // Start it on a behaviour: releases the object after `delay` seconds of game time.
  static Routine DelayReleaseObject(Ref<Node> obj, float delay);
  // Releases every handed-out PooledObject under the parent, the parent included.
  static void ReleaseAllPooledChildren(Node* parent);

  PooledObject* GetObjectFromPrefab(PooledObject& prefab, Node* parent, Vector3 position, Quaternion rotation,
                                    bool startActive);
  void ReleaseObject(PooledObject& copy);
  void Clear();
  void SaveCurrentToPreloading();

  const std::map<int, Pool>& Pools() const { return pools; }
  // Copies handed out again from a pool since the process started (none made).
  static int64_t ReusedCount() { return reused; }
  static int PoolIdOf(const PooledObject& prefab);
  // Copies made so far of a poolable template, parked or handed out; 0 without a manager.
  static std::size_t CopyCount(const PooledObject& prefab);
  // Copies made so far of the poolable templates that have a T; 0 without a manager.
  template <class T>
  static std::size_t CopyCountWith() {
    const PoolsManager* manager = Instance();
    if (!manager) return 0;
    std::size_t count = 0;
    for (const auto& [id, pool] : manager->pools) {
      const PooledObject* prefab = pool.prefab.Get();
      if (prefab && prefab->node().GetComponent<T>()) count += static_cast<std::size_t>(std::max(pool.totalObjectsCount, 0));
    }
    return count;
  }

  void OnDestroy() override { Clear(); }

  static void Reflect(Reflector<PoolsManager>& r) {
    r.Field("poolsContainer", &PoolsManager::poolsContainer)
        .Field("preloadPrefabs", &PoolsManager::preloadPrefabs)
        .Field("preloadSounds", &PoolsManager::preloadSounds);
  }

 protected:
  void AwakeInstance() override;

 private:
  Pool& FindOrCreatePool(PooledObject& prefab);
  PooledObject* CreateCopy(Pool& pool, Node* parent, bool startActive);
  void Grow(Pool& pool, int count);
  Node* Container();

  std::map<int, Pool> pools;
  static inline int64_t reused = 0;
};

template <class T>
T* PoolsManager::InstantiatePrefab(T& prefab, Node* parent, Vector3 position, Quaternion rotation, bool startActive) {
  PooledObject* pooled = prefab.node().template GetComponent<PooledObject>();
  if (pooled) {
    if (PoolsManager* manager = Instance()) {
      PooledObject* copy = manager->GetObjectFromPrefab(*pooled, parent, position, rotation, startActive);
      return copy ? copy->node().template GetComponent<T>() : nullptr;
    }
    Log::Warning("Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene");
  }
  T* copy = Instantiate(prefab, parent);
  if (!copy) return nullptr;
  copy->transform().SetLocalPosition(position);
  copy->transform().SetLocalRotation(rotation);
  copy->node().SetActive(startActive);
  return copy;
}

}  // namespace Toolkit
