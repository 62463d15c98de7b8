#pragma once
// Bullet's collision dispatcher with contact pools that grow between steps. Bullet keeps one
// manifold and one collision algorithm per touching pair in fixed pools and falls back to the
// heap once they are full: a big crowd then allocates hundreds of blocks a step. Reserve adds
// a pool before the step when the scene has outgrown them; blocks go back to the pool they
// came from, so a pool added later never moves what older ones hold. Only a step that still
// overflows (more pairs than reserved) falls back to the heap, as Bullet does.
// Internal to the physics module.
#include <LinearMath/btPoolAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

class PooledDispatcher final : public btCollisionDispatcher {
 public:
  explicit PooledDispatcher(btCollisionConfiguration* config);
  ~PooledDispatcher() override;

  // Makes room for `pairs` touching pairs (a manifold and an algorithm each), Bullet's own
  // pools included.
  void Reserve(int pairs);
  int Capacity() const { return capacity_; }

  btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
  void releaseManifold(btPersistentManifold* manifold) override;
  void* allocateCollisionAlgorithm(int size) override;
  void freeCollisionAlgorithm(void* ptr) override;

 private:
  static btPoolAllocator* Owner(std::vector<std::unique_ptr<btPoolAllocator>>& pools, void* p);

  int algorithmSize_;
  int capacity_ = 0;
  std::vector<std::unique_ptr<btPoolAllocator>> manifoldPools_;
  std::vector<std::unique_ptr<btPoolAllocator>> algorithmPools_;
  btPoolAllocator* configManifolds_;
  btPoolAllocator* configAlgorithms_;
};
