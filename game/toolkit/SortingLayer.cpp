/*
 * Copies the layer name and order to the node's MeshRenderer; without one, Apply silently does
 * nothing.
 */
#include "game/toolkit/SortingLayer.h"

#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"

namespace Toolkit {

void SortingLayer::Apply() {
  if (auto* r = node().GetComponent<MeshRenderer>()) {
    r->SetSortingLayerName(SortingLayerName);
    r->SetSortingOrder(SortingOrder);
  }
}

}  // namespace Toolkit
