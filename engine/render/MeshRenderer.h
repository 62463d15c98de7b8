#pragma once
// Draws a mesh, sub-mesh i with material slot i (the last slot serves extra sub-meshes).
// Renderers with the same mesh, sub-mesh and material are drawn instanced in one call.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

class MeshRenderer : public Renderer {
 public:
  // Null draws nothing.
  const Mesh* mesh = nullptr;
  const Mesh* GetMesh() const { return mesh; }
  void SetMesh(const Mesh* m) { mesh = m; }

  // JSON: "mesh": "render/Character" or "primitive": "Box" (a built-in unit primitive).
  static void Reflect(Reflector<MeshRenderer>& r);

 private:
  static PrimitiveType GetPrimitiveField(const MeshRenderer& r);
  static void SetPrimitiveField(MeshRenderer& r, PrimitiveType type);
};
