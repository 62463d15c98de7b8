/*
 * Lets designer data pick a built-in mesh by primitive name. The name is not stored: reading it
 * compares the mesh pointer with each built-in one, and null or any other mesh reads as BOX.
 */
#include "engine/render/MeshRenderer.h"

PrimitiveType MeshRenderer::GetPrimitiveField(const MeshRenderer& r) {
  for (const auto& [type, name] : EnumTraits<PrimitiveType>::entries) {
    if (r.mesh == &Mesh::Builtin(type)) return type;
  }
  return PrimitiveType::BOX;
}

void MeshRenderer::SetPrimitiveField(MeshRenderer& r, PrimitiveType type) { r.mesh = &Mesh::Builtin(type); }

void MeshRenderer::Reflect(Reflector<MeshRenderer>& r) {
  // "primitive" first: copies then restore the exact mesh through "mesh".
  r.Property<PrimitiveType>("primitive", &GetPrimitiveField, &SetPrimitiveField).Field("mesh", &MeshRenderer::mesh);
}
