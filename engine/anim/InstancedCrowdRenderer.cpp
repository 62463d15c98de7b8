#include "engine/anim/InstancedCrowdRenderer.h"

#include "engine/anim/InstancedAnimationManager.h"
#include "engine/anim/InstancedCrowdLook.h"

void InstancedCrowdRenderer::AppendInstancedDraws(std::vector<InstancedDraw>& out) {
  InstancedAnimationManager& manager = InstancedAnimationManager::Instance();
  if (!manager.InstancingEnabled()) return;
  for (const auto& batch : manager.Batches()) {
    if (batch.instanceCount == 0) continue;
    const InstancedCrowdLook* drawn = nullptr;
    if (!look) {
      drawn = batch.look;
    } else if (batch.look == look || (!batch.look && batch.library == look->library)) {
      drawn = look;
    }
    if (!drawn || drawn->library != batch.library) continue;
    const auto& indices = drawn->PartIndices();
    for (std::size_t i = 0; i < drawn->parts.size() && i < indices.size(); ++i) {
      if (indices[i] < 0) continue;
      const auto matrices = batch.PartMatrices(indices[i]);
      const InstancedPartLook& p = drawn->parts[i];
      out.push_back({p.mesh, p.subMesh, p.material, matrices.data(), static_cast<int>(matrices.size())});
    }
  }
}
