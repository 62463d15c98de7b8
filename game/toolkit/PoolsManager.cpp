/*
 * Hands out copies of poolable templates and takes them back. Each template has a pool, keyed by
 * its node's instance id, with one list of parked copies and one of copies in use. A request takes
 * a parked copy or makes a new one; a release moves the copy to the parked list, deactivates it
 * and hangs it under the container. Waking fills the pools before play. The static release calls
 * destroy the object instead when there is no manager or the object belongs to no pool.
 */
#include "game/toolkit/PoolsManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/toolkit/SFXPool.h"

namespace Toolkit {

Node* PoolsManager::InstantiatePrefab(Node& prefab, Node* parent, Vector3 position, Quaternion rotation,
                                      bool startActive) {
  // The PooledObject argument selects the template version, which draws from a pool when there is
  // a manager and makes a plain copy otherwise.
  if (auto* pooled = prefab.GetComponent<PooledObject>()) {
    PooledObject* copy = InstantiatePrefab(*pooled, parent, position, rotation, startActive);
    return copy ? &copy->node() : nullptr;
  }
  Node* copy = Instantiate(prefab, parent);
  if (!copy) return nullptr;
  copy->transform.SetLocalPosition(position);
  copy->transform.SetLocalRotation(rotation);
  copy->SetActive(startActive);
  return copy;
}

int PoolsManager::PoolIdOf(const PooledObject& prefab) { return prefab.node().GetInstanceID(); }

// The total falls only in Clear, so a copy destroyed elsewhere still counts.
std::size_t PoolsManager::CopyCount(const PooledObject& prefab) {
  const PoolsManager* manager = Instance();
  if (!manager) return 0;
  const auto it = manager->pools.find(PoolIdOf(prefab));
  return it == manager->pools.end() ? 0 : static_cast<std::size_t>(std::max(it->second.totalObjectsCount, 0));
}

void PoolsManager::AwakeInstance() {
  pools.clear();
  std::size_t copies = 0;
  for (auto& entry : preloadPrefabs) {
    if (!entry.prefab) continue;
    Grow(FindOrCreatePool(*entry.prefab), entry.preloadCount);
    // Negative counts add nothing, just as Grow makes nothing for them: entries of 10 and -1 give
    // 10.
    copies += static_cast<std::size_t>(std::max(entry.preloadCount, 0));
  }
  Scene* scene = node().GetScene();
  if (!scene) return;
  SFXPool::Preload(*scene, preloadSounds);
  // Every copy may wait for its delayed release at once: the routines' records and frames
  // are made now.
  scene->Routines().Reserve(scene->Routines().ActiveCount() + copies);
  Routine::MakeFramesAhead(copies, [] { return DelayReleaseObject({}, 0.0f); });
}

Node* PoolsManager::Container() { return poolsContainer ? poolsContainer.Get() : &node(); }

// std::map never moves its elements, so the returned reference stays valid while pools for other
// templates are added, as may happen when the hooks of a new copy ask for one.
Pool& PoolsManager::FindOrCreatePool(PooledObject& prefab) {
  const int id = PoolIdOf(prefab);
  auto it = pools.find(id);
  if (it != pools.end()) return it->second;
  Pool& pool = pools[id];
  pool.id = id;
  pool.prefab = &prefab;
  return pool;
}

// Puts the new copy in usedObjets whatever its active state: Grow then parks it through
// ReleaseObject, while GetObjectFromPrefab hands it out directly. Returns null when the template
// is gone or cannot be copied.
PooledObject* PoolsManager::CreateCopy(Pool& pool, Node* parent, bool startActive) {
  PooledObject* prefab = pool.prefab.Get();
  if (!prefab) return nullptr;
  Node& source = prefab->node();
  // Copy with the wanted active state, so that an inactive copy never runs its hooks.
  const bool wasActive = source.ActiveSelf();
  if (wasActive != startActive) source.SetActive(startActive);
  PooledObject* copy = Instantiate(*prefab, parent);
  // The template itself was switched for the copy, so its own state is put back at once, before
  // any early return.
  if (wasActive != startActive) source.SetActive(wasActive);
  if (!copy) return nullptr;
  copy->AddToPool(pool.id);
  copy->Preload();
  // The suffix is the count before this copy, so the first copy of "Coin" is "Coin_0".
  copy->node().SetName(source.Name() + "_" + std::to_string(pool.totalObjectsCount));
  // A copy made on demand grows the lists now, not when it is parked later in play.
  const auto total = static_cast<std::size_t>(pool.totalObjectsCount + 1);
  if (pool.usedObjets.capacity() < total) {
    // Doubling keeps growth rare: with room for 4 and a fifth copy coming, both lists get room for
    // 8.
    const std::size_t room = std::max(total, 2 * pool.usedObjets.capacity());
    pool.usedObjets.reserve(room);
    pool.freeObjects.reserve(room);
  }
  pool.usedObjets.emplace_back(copy);
  ++pool.totalObjectsCount;
  return copy;
}

// Adds `count` copies to those already made: 3 existing and 5 asked for reserve room for 8. Each
// new copy is made inactive under the container and parked by the same path as a release in play.
void PoolsManager::Grow(Pool& pool, int count) {
  // Room for every copy to be out at once, so that handing them out in play allocates nothing.
  const auto total = static_cast<std::size_t>(pool.totalObjectsCount + std::max(count, 0));
  pool.usedObjets.reserve(total);
  pool.freeObjects.reserve(total);
  for (int i = 0; i < count; ++i) {
    if (PooledObject* copy = CreateCopy(pool, Container(), false)) ReleaseObject(*copy);
  }
}

PooledObject* PoolsManager::GetObjectFromPrefab(PooledObject& prefab, Node* parent, Vector3 position,
                                                Quaternion rotation, bool startActive) {
  Pool& pool = FindOrCreatePool(prefab);
  PooledObject* copy = nullptr;
  // Parked copies destroyed behind the pool's back read as none: skip them.
  while (!copy && !pool.freeObjects.empty()) {
    // Releases append at the back, so the copy parked longest is handed out first.
    copy = pool.freeObjects.front().Get();
    pool.freeObjects.pop_front();
  }
  if (!copy) {
    copy = CreateCopy(pool, parent, startActive);
    if (!copy) return nullptr;
  } else {
    pool.usedObjets.emplace_back(copy);
    copy->node().SetParent(parent, false);
    ++reused;
  }
  // The pose is local, so it is set after the parent. A reused copy is still inactive here and
  // wakes already in place.
  copy->transform().SetLocalPosition(position);
  copy->transform().SetLocalRotation(rotation);
  copy->node().SetActive(startActive);
  // Use comes after activation, mirroring ReleaseObject, where Release comes after deactivation.
  copy->Use();
  return copy;
}

// Parks a copy in use. The pool is found by the id stored in the copy, so the caller needs no
// template.
void PoolsManager::ReleaseObject(PooledObject& copy) {
  // A second release would list the copy as free twice, and two later requests could then share
  // it.
  if (!copy.Used()) {
    Log::Warning("Releasing a non used object", &copy);
    return;
  }
  auto it = pools.find(copy.PoolId());
  if (it == pools.end()) {
    Log::Warning("Releasing used object but no pool found", &copy);
    return;
  }
  Pool& pool = it->second;
  // The last entry fills the gap, so nothing is shifted: releasing B from A, B, C, D leaves A, D,
  // C. The order of usedObjets therefore carries no meaning.
  if (auto used = std::find(pool.usedObjets.begin(), pool.usedObjets.end(), &copy); used != pool.usedObjets.end()) {
    *used = std::move(pool.usedObjets.back());
    pool.usedObjets.pop_back();
  }
  pool.freeObjects.emplace_back(&copy);
  copy.node().SetActive(false);
  copy.node().SetParent(Container(), false);
  copy.Release();
}

// Destroys parked and handed-out copies alike, but keeps each pool with its template, so a later
// request can fill it again, with names counting from 0. References to copies already destroyed
// read as none and are skipped.
void PoolsManager::Clear() {
  auto destroy = [](PooledObject* copy) {
    if (!copy) return;
    copy->RemoveFromPool();
    Destroy(&copy->node());
  };
  for (auto& [id, pool] : pools) {
    for (auto& ref : pool.freeObjects) destroy(ref.Get());
    for (auto& ref : pool.usedObjets) destroy(ref.Get());
    pool.freeObjects.clear();
    pool.usedObjets.clear();
    pool.totalObjectsCount = 0;
  }
}

// Replaces the preload list with what the pools have grown to: a template preloaded with 10 that
// needed 4 more is entered with 14.
void PoolsManager::SaveCurrentToPreloading() {
  preloadPrefabs.clear();
  for (auto& [id, pool] : pools) preloadPrefabs.push_back({pool.prefab, pool.totalObjectsCount});
}

void PoolsManager::ReleaseObject(Node* obj) {
  if (!obj) return;
  PooledObject* pooled = obj->GetComponent<PooledObject>();
  PoolsManager* manager = Instance();
  // An id of -1 marks an object that belongs to no pool; it is destroyed instead.
  if (pooled && manager && pooled->PoolId() != -1) {
    manager->ReleaseObject(*pooled);
  } else {
    Destroy(obj);
  }
}

void PoolsManager::ReleasePooledObject(PooledObject* obj) {
  if (!obj) return;
  PoolsManager* manager = Instance();
  if (manager && obj->PoolId() != -1) {
    manager->ReleaseObject(*obj);
  } else {
    Destroy(&obj->node());
  }
}

// The reference is taken by value, so it lives in the routine's frame during the wait. If the
// object is destroyed meanwhile it reads as null, which ReleaseObject ignores.
Routine PoolsManager::DelayReleaseObject(Ref<Node> obj, float delay) {
  co_await WaitForSeconds(delay);
  ReleaseObject(obj.Get());
}

void PoolsManager::ReleaseAllPooledChildren(Node* parent) {
  if (!parent) return;
  std::vector<PooledObject*> found;
  parent->GetComponentsInChildren(found, true);
  // Releasing one object runs hooks that may destroy others in the list, so references are held
  // instead of raw pointers.
  std::vector<Ref<PooledObject>> targets(found.begin(), found.end());
  for (auto& t : targets) {
    // Used is checked at each turn because an earlier release may already have released this one
    // too.
    if (t && t->Used()) ReleasePooledObject(t.Get());
  }
}

}  // namespace Toolkit
