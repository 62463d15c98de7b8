#pragma once
// How a crowd of instanced players looks: a mesh and material per part of the library's rig
// (designer data, assets/anim/instanced/<Name>Look.json):
//   { "$type": "InstancedCrowdLook", "library": "anim/instanced/Humanoid",
//     "parts": [ { "part": "Body", "mesh": "render/meshes/Capsule", "material": "render/materials/Red" } ] }
#include <string>
#include <vector>

#include "engine/anim/InstancedAnimationLibrary.h"
#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

struct InstancedPartLook {
  std::string part;
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  static void Reflect(Reflector<InstancedPartLook>& r) {
    r.Field("part", &InstancedPartLook::part)
        .Field("mesh", &InstancedPartLook::mesh)
        .Field("subMesh", &InstancedPartLook::subMesh)
        .Field("material", &InstancedPartLook::material);
  }
};

class InstancedCrowdLook : public Asset {
 public:
  const InstancedAnimationLibrary* library = nullptr;
  std::vector<InstancedPartLook> parts;

  // Every part must name a part of the library's rig and carry a mesh and a material.
  void Validate(LoadContext& ctx) override;
  // The rig part index of each entry of `parts` (filled on load; -1 when unknown).
  const std::vector<int>& PartIndices() const { return partIndices_; }
  void OnLoaded() override { ResolveParts(); }
  void ResolveParts();

  static void Reflect(Reflector<InstancedCrowdLook>& r) {
    r.Field("library", &InstancedCrowdLook::library).Field("parts", &InstancedCrowdLook::parts);
  }

 private:
  std::vector<int> partIndices_;
};
