#pragma once
// Draws instanced players with one instanced call per part of their look, whatever the
// crowd size. With a look it draws the players of that look, and those of its library that
// have none; without one it draws every player that has a look, each in its own (one
// renderer in the scene serves every crowd).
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
