#pragma once
// Marks a template as poolable and records, on each copy, which pool it belongs to and
// whether it is handed out (used) or parked. Destroying a copy that still belongs to a pool
// warns, unless the copy goes down with its whole scene.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

class PooledObject : public Behaviour {
 public:
  int PoolId() const { return poolId; }
  bool Used() const { return used; }

  // Handed out: tells the listeners on this node and on its active descendants.
  void Use();
  // Parked: tells the listeners found the same way (the copy is inactive by then).
  void Release();
  // Just made by its pool: tells every listener of the copy, asleep or not.
  void Preload();
  void AddToPool(int id) { poolId = id; }
  void RemoveFromPool() { poolId = -1; }

  void OnDestroy() override;

  static void Reflect(Reflector<PooledObject>& r) { r.Field("poolId", &PooledObject::poolId); }

 private:
  friend class PoolsManager;
  template <class Fn>
  void NotifyListeners(Fn&& fn);

  int poolId = -1;
  bool used = true;
};

}  // namespace Toolkit
