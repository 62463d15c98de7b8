#pragma once
// Steps every enabled InstancedAnimationPlayer in one loop and gathers their part matrices
// per library and look: a batch holds, for each part of the rig, one contiguous run of world
// matrices, one per instance, so a renderer draws a whole crowd with one instanced draw per
// part whatever its size. Batches are rewritten by each Step; read them after it (the
// AnimationSystem steps before the render system draws).
//
// The global instancing switch says whether crowds use instancing at all: while it is off
// no player is stepped and every batch is empty, and the game shows its non-instanced looks.
// Process-wide, main thread only. Batches make room for their players as they wake, so
// enabling them and stepping allocate nothing in play.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/math/Matrix4x4.h"

class InstancedAnimationLibrary;
class InstancedCrowdLook;
class InstancedAnimationPlayer;
class Scene;

class InstancedAnimationManager {
 public:
  struct Batch {
    const InstancedAnimationLibrary* library = nullptr;
    const InstancedCrowdLook* look = nullptr;  // the players' look; null for players without one
    std::vector<InstancedAnimationPlayer*> players;  // enabled players, unregistered on disable
    std::vector<Matrix4x4> matrices;                 // part-major, `stride` entries per part
    std::size_t stride = 0;
    std::size_t instanceCount = 0;  // drawn this frame
    std::size_t expected = 0;       // awake players of this library and look, enabled or not

    std::span<const Matrix4x4> PartMatrices(int part) const {
      return {matrices.data() + static_cast<std::size_t>(part) * stride, instanceCount};
    }
  };

  static InstancedAnimationManager& Instance();

  bool InstancingEnabled() const { return instancingEnabled_; }
  void SetInstancingEnabled(bool on);

  void Add(InstancedAnimationPlayer& player);
  void Remove(InstancedAnimationPlayer& player);
  // A player made (awake) or moved to another library or look makes room in its batch, so
  // that enabling it in play, and stepping the whole crowd, allocate nothing. Forget undoes
  // it when the player dies or moves.
  void Expect(InstancedAnimationPlayer& player);
  void Forget(InstancedAnimationPlayer& player);

  // Advances the players of `scene` (all when null) by dt seconds and fills the batches.
  void Step(float dt, const Scene* scene = nullptr);

  const std::vector<Batch>& Batches() const { return batches_; }
  std::size_t PlayerCount() const;
  // Back to a fresh manager (instancing on, no batches); for tests.
  void Reset();

 private:
  InstancedAnimationManager() = default;
  Batch& BatchFor(const InstancedAnimationLibrary* library, const InstancedCrowdLook* look, int& index);

  std::vector<Batch> batches_;
  bool instancingEnabled_ = true;
};
