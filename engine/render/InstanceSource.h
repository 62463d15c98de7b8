#pragma once
// Instanced draws that do not come from renderers on nodes: crowds whose poses another
// module computes (one call per mesh part, whatever the crowd size). Sources register
// while they are live; the render system asks each one every frame, in the opaque pass.
#include <vector>

#include "engine/core/math/Matrix4x4.h"

class Material;
class Mesh;

struct InstancedDraw {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  const Matrix4x4* matrices = nullptr;  // world matrices, valid until the frame is drawn
  int count = 0;
};

class InstanceSource {
 public:
  virtual ~InstanceSource() = default;
  // Appends this frame's draws; must not allocate in steady play (`out` keeps its capacity).
  virtual void AppendInstancedDraws(std::vector<InstancedDraw>& out) = 0;

  static void Register(InstanceSource& source);
  static void Unregister(InstanceSource& source);
  static const std::vector<InstanceSource*>& All();
};
