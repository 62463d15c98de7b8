/*
 * Serves Bullet's manifolds and collision algorithms from the configuration's own pools plus extra
 * ones that Reserve adds in pairs. For manifolds it points the base class's allocator at the
 * chosen pool before each base call; for algorithms it uses the extra pools directly and leaves
 * the rest to the base. Freeing finds the owning pool by address.
 */
#include "engine/physics/PooledDispatcher.h"

#include <algorithm>

PooledDispatcher::PooledDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config),
      algorithmSize_(config->getCollisionAlgorithmPool()->getElementSize()),
      configManifolds_(m_persistentManifoldPoolAllocator),
      configAlgorithms_(m_collisionAlgorithmPoolAllocator) {
  // A pair needs one block of each kind, so the smaller pool sets the capacity.
  capacity_ = std::min(configManifolds_->getMaxCount(), configAlgorithms_->getMaxCount());
}

PooledDispatcher::~PooledDispatcher() {
  // The extra pools are members and die before the base destructor runs, so the base gets its
  // original pools back first.
  m_persistentManifoldPoolAllocator = configManifolds_;
  m_collisionAlgorithmPoolAllocator = configAlgorithms_;
}

void PooledDispatcher::Reserve(int pairs) {
  if (m_manifoldsPtr.capacity() < pairs) m_manifoldsPtr.reserve(pairs);  // Bullet's list of the live ones
  if (pairs <= capacity_) return;
  // The new pools hold only the shortfall: at capacity 4096, a request for 5000 adds 904 blocks of
  // each kind.
  const int more = pairs - capacity_;
  manifoldPools_.push_back(std::make_unique<btPoolAllocator>(static_cast<int>(sizeof(btPersistentManifold)), more));
  algorithmPools_.push_back(std::make_unique<btPoolAllocator>(algorithmSize_, more));
  capacity_ = pairs;
}

btPoolAllocator* PooledDispatcher::Owner(std::vector<std::unique_ptr<btPoolAllocator>>& pools, void* p) {
  for (auto& pool : pools) {
    if (pool->validPtr(p)) return pool.get();
  }
  return nullptr;
}

btPersistentManifold* PooledDispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
  // Bullet's own code takes the block from the pool it is pointed at.
  m_persistentManifoldPoolAllocator = configManifolds_;
  for (auto& pool : manifoldPools_) {
    if (pool->getFreeCount() > 0) {
      m_persistentManifoldPoolAllocator = pool.get();
      break;
    }
  }
  return btCollisionDispatcher::getNewManifold(b0, b1);
}

void PooledDispatcher::releaseManifold(btPersistentManifold* manifold) {
  // No owner means the configuration's pool or the heap; Bullet tells those apart by testing the
  // pool it is pointed at.
  btPoolAllocator* owner = Owner(manifoldPools_, manifold);
  m_persistentManifoldPoolAllocator = owner ? owner : configManifolds_;
  btCollisionDispatcher::releaseManifold(manifold);
}

void* PooledDispatcher::allocateCollisionAlgorithm(int size) {
  for (auto& pool : algorithmPools_) {
    if (pool->getFreeCount() > 0 && size <= pool->getElementSize()) return pool->allocate(size);
  }
  return btCollisionDispatcher::allocateCollisionAlgorithm(size);
}

void PooledDispatcher::freeCollisionAlgorithm(void* ptr) {
  if (btPoolAllocator* owner = Owner(algorithmPools_, ptr)) {
    owner->freeMemory(ptr);
    return;
  }
  btCollisionDispatcher::freeCollisionAlgorithm(ptr);
}
