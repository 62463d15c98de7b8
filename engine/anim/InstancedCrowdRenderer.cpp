#include "engine/anim/InstancedCrowdRenderer.h"

#include "engine/anim/InstancedAnimationManager.h"
#include "engine/anim/InstancedCrowdLook.h"

void InstancedCrowdRenderer::AppendInstancedDraws(std::vector<InstancedDraw>& out) {
  InstancedAnimationManager& manager = InstancedAnimationManager::Instance();
  if (!look || !manager.InstancingEnabled()) return;
  const auto& indices = look->PartIndices();
  for (const auto& batch : manager.Batches()) {
    if (batch.library != look->library || batch.instanceCount == 0) continue;
    for (std::size_t i = 0; i < look->parts.size() && i < indices.size(); ++i) {
      if (indices[i] < 0) continue;
      const auto matrices = batch.PartMatrices(indices[i]);
      const InstancedPartLook& p = look->parts[i];
      out.push_back({p.mesh, p.subMesh, p.material, matrices.data(), static_cast<int>(matrices.size())});
    }
  }
}
