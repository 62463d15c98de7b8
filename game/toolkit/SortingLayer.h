#pragma once
// Sets the draw ordering of the mesh renderer on its node from designer data.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

class SortingLayer : public Behaviour {
 public:
  std::string SortingLayerName = "Default";
  int SortingOrder = 0;

  void Awake() override { Apply(); }
  // Pushes the values to the mesh renderer; call again after changing them.
  void Apply();

  static void Reflect(Reflector<SortingLayer>& r) {
    r.Field("SortingLayerName", &SortingLayer::SortingLayerName).Field("SortingOrder", &SortingLayer::SortingOrder);
  }
};

}  // namespace Toolkit
