#pragma once
// Draws every instanced player of one library with one instanced call per part, whatever
// the crowd size. Put one in the scene per crowd look.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"
#include "engine/render/InstanceSource.h"

class InstancedCrowdLook;

class InstancedCrowdRenderer : public Behaviour, public InstanceSource {
 public:
  const InstancedCrowdLook* look = nullptr;

  void OnEnable() override { InstanceSource::Register(*this); }
  void OnDisable() override { InstanceSource::Unregister(*this); }
  void AppendInstancedDraws(std::vector<InstancedDraw>& out) override;

  static void Reflect(Reflector<InstancedCrowdRenderer>& r) { r.Field("look", &InstancedCrowdRenderer::look); }
};
