/*
 * Groups players by library and look and has them write their world matrices into shared buffers.
 * Expect reserves room when a player wakes, Add and Remove keep the list of enabled ones, and Step
 * advances that list and fills the buffers. Each player stores its batch and slot, which have to
 * stay in step with the lists.
 */
#include "engine/anim/InstancedAnimationManager.h"

#include <algorithm>

#include "engine/anim/InstancedAnimationPlayer.h"
#include "engine/core/Node.h"

InstancedAnimationManager& InstancedAnimationManager::Instance() {
  static InstancedAnimationManager manager;
  return manager;
}

void InstancedAnimationManager::SetInstancingEnabled(bool on) {
  instancingEnabled_ = on;
  if (!on) {
    // Step returns early while switched off and would leave the old counts standing. Players stay
    // registered and resume once it is on again.
    for (auto& b : batches_) b.instanceCount = 0;
  }
}

InstancedAnimationManager::Batch& InstancedAnimationManager::BatchFor(const InstancedAnimationLibrary* library,
                                                                      const InstancedCrowdLook* look, int& index) {
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    if (batches_[i].library == library && batches_[i].look == look) {
      index = static_cast<int>(i);
      return batches_[i];
    }
  }
  // May move the batches, which ends references handed out earlier; indices stay good until Reset.
  batches_.emplace_back();
  batches_.back().library = library;
  batches_.back().look = look;
  index = static_cast<int>(batches_.size() - 1);
  return batches_.back();
}

void InstancedAnimationManager::Add(InstancedAnimationPlayer& player) {
  if (player.batch_ >= 0 || !player.Ready()) return;
  Batch& b = BatchFor(player.library, player.look, player.batch_);
  player.slot_ = static_cast<int>(b.players.size());
  b.players.push_back(&player);
}

void InstancedAnimationManager::Expect(InstancedAnimationPlayer& player) {
  // Drops an earlier claim first, so a player counts once.
  Forget(player);
  if (!player.Ready()) return;
  int index = -1;
  Batch& b = BatchFor(player.library, player.look, index);
  // Remembered because the player's own library and look may have changed by the time Forget runs.
  player.expectedLibrary_ = player.library;
  player.expectedLook_ = player.look;
  player.expecting_ = true;
  const std::size_t n = ++b.expected;
  // Doubling, so a crowd waking one by one at a level's build copies its lists a few times only.
  if (b.players.capacity() < n) b.players.reserve(std::max(n, 2 * b.players.capacity()));
  const auto parts = static_cast<std::size_t>(player.library->PartCount());
  // Follows the player list: room for 8 players on a rig of 10 parts means 80 matrices.
  const std::size_t matrices = std::max(n, b.players.capacity()) * parts;
  if (b.matrices.capacity() < matrices) b.matrices.reserve(matrices);
}

void InstancedAnimationManager::Forget(InstancedAnimationPlayer& player) {
  if (!player.expecting_) return;
  player.expecting_ = false;
  // Looked up again rather than kept as an index: Reset may have dropped the batch.
  for (Batch& b : batches_) {
    if (b.library == player.expectedLibrary_ && b.look == player.expectedLook_) {
      if (b.expected > 0) --b.expected;
      return;
    }
  }
}

void InstancedAnimationManager::Remove(InstancedAnimationPlayer& player) {
  if (player.batch_ < 0) return;
  Batch& b = batches_[static_cast<std::size_t>(player.batch_)];
  const auto slot = static_cast<std::size_t>(player.slot_);
  InstancedAnimationPlayer* last = b.players.back();
  // The last player fills the gap: taking A from A, B, C leaves C, B, and C's slot becomes 0.
  b.players[slot] = last;
  b.players.pop_back();
  if (last != &player) last->slot_ = static_cast<int>(slot);
  player.batch_ = player.slot_ = -1;
}

void InstancedAnimationManager::Step(float dt, const Scene* scene) {
  if (!instancingEnabled_) return;
  for (Batch& b : batches_) {
    const std::size_t n = b.players.size();
    const auto parts = static_cast<std::size_t>(b.library->PartCount());
    if (b.matrices.size() < n * parts) b.matrices.resize(n * parts);
    // Counts players of other scenes too. With 4 registered and 3 in `scene`, part p starts at
    // entry 4p and its first 3 matrices are valid.
    b.stride = n;
    std::size_t k = 0;
    for (InstancedAnimationPlayer* p : b.players) {
      if (scene && p->node().GetScene() != scene) continue;
      p->Advance(dt);
      p->WritePose(b.matrices.data() + k, n);
      ++k;
    }
    b.instanceCount = k;
  }
}

std::size_t InstancedAnimationManager::PlayerCount() const {
  std::size_t n = 0;
  for (const auto& b : batches_) n += b.players.size();
  return n;
}

void InstancedAnimationManager::Reset() {
  for (auto& b : batches_) {
    // Cleared first, or a later Remove would index a batch that is gone.
    for (InstancedAnimationPlayer* p : b.players) p->batch_ = p->slot_ = -1;
  }
  batches_.clear();
  instancingEnabled_ = true;
}
