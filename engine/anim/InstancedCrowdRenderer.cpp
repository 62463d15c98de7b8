#include "engine/anim/InstancedCrowdRenderer.h"

#include <algorithm>

#include "engine/anim/InstancedAnimationManager.h"
#include "engine/anim/InstancedCrowdLook.h"

namespace {
// The look `batch` is drawn in by a renderer of `look`, or null when it draws none of it.
const InstancedCrowdLook* DrawnLook(const InstancedAnimationManager::Batch& batch, const InstancedCrowdLook* look) {
  const InstancedCrowdLook* drawn = nullptr;
  if (!look) {
    drawn = batch.look;
  } else if (batch.look == look || (!batch.look && batch.library == look->library)) {
    drawn = look;
  }
  return drawn && drawn->library == batch.library ? drawn : nullptr;
}
}  // namespace

void InstancedCrowdRenderer::AppendInstancedDraws(std::vector<InstancedDraw>& out) {
  InstancedAnimationManager& manager = InstancedAnimationManager::Instance();
  if (!manager.InstancingEnabled()) return;
  // Room for every batch there is, drawn this frame or not: batches are made as their
  // players wake, so a crowd coming into view in play finds its draws' room made.
  std::size_t most = 0;
  for (const auto& batch : manager.Batches()) {
    if (const InstancedCrowdLook* drawn = DrawnLook(batch, look)) {
      most += std::min(drawn->parts.size(), drawn->PartIndices().size());
    }
  }
  out.reserve(out.size() + most);
  for (const auto& batch : manager.Batches()) {
    if (batch.instanceCount == 0) continue;
    const InstancedCrowdLook* drawn = DrawnLook(batch, look);
    if (!drawn) continue;
    const auto& indices = drawn->PartIndices();
    for (std::size_t i = 0; i < drawn->parts.size() && i < indices.size(); ++i) {
      if (indices[i] < 0) continue;
      const auto matrices = batch.PartMatrices(indices[i]);
      const InstancedPartLook& p = drawn->parts[i];
      out.push_back({p.mesh, p.subMesh, p.material, matrices.data(), static_cast<int>(matrices.size())});
    }
  }
}
