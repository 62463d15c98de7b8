#pragma once
// Triangle mesh with sub-meshes (one per material slot of its renderer). Built in code
// from generated primitives, or from designer data as a composite of parts:
//
//   { "$type": "Mesh", "parts": [
//       { "primitive": "Capsule", "size": [0.8, 1.8, 0.8], "position": [0, 0.9, 0] },
//       { "primitive": "Sphere", "size": [0.25, 0.25, 0.25], "position": [0.15, 1.5, 0.3], "submesh": 1 } ] }
//
// primitives: Box, Sphere, Capsule, Cylinder, Cone, Plane (XZ, facing up), Quad (XY, facing -z).
// "size" is the part's bounding size before rotation.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

struct Bounds {
  Vector3 center{};
  Vector3 extents{};
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
};

enum class PrimitiveType { BOX, SPHERE, CAPSULE, CYLINDER, CONE, PLANE, QUAD };

template <>
struct EnumTraits<PrimitiveType> {
  static constexpr std::array<std::pair<PrimitiveType, std::string_view>, 7> entries{
      {{PrimitiveType::BOX, "Box"},
       {PrimitiveType::SPHERE, "Sphere"},
       {PrimitiveType::CAPSULE, "Capsule"},
       {PrimitiveType::CYLINDER, "Cylinder"},
       {PrimitiveType::CONE, "Cone"},
       {PrimitiveType::PLANE, "Plane"},
       {PrimitiveType::QUAD, "Quad"}}};
};

struct MeshPart {
  PrimitiveType primitive = PrimitiveType::BOX;
  Vector3 size = Vector3::One();
  Vector3 position{};
  Quaternion rotation{};
  int submesh = 0;  // [Limit: 0..7]
  int segments = 16;  // round primitives: segments around [Limit: 3..64]
  static void Reflect(Reflector<MeshPart>& r) {
    r.Field("primitive", &MeshPart::primitive)
        .Field("size", &MeshPart::size)
        .Field("position", &MeshPart::position)
        .Field("rotation", &MeshPart::rotation)
        .Field("submesh", &MeshPart::submesh)
        .Field("segments", &MeshPart::segments);
  }
};

class Mesh : public Asset {
 public:
  Mesh();
  ~Mesh() override;

  // A unit primitive (size 1 in every direction), one sub-mesh.
  static std::unique_ptr<Mesh> CreatePrimitive(PrimitiveType type, int segments = 16);
  static std::unique_ptr<Mesh> CreateFromParts(const std::vector<MeshPart>& parts);
  // Shared unit primitives, made on first use and kept for the process.
  static const Mesh& Builtin(PrimitiveType type);

  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
  int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  const Bounds& GetBounds() const { return bounds_; }

  // Appends a part's triangles to a sub-mesh (made when missing). Sub-meshes keep their
  // triangles together whatever the order parts come in.
  void AddPart(const MeshPart& part);
  void Clear();
  uint32_t Version() const { return version_; }
  uint32_t Id() const { return id_; }

  // Designer data.
  std::vector<MeshPart> parts;
  void OnLoaded() override;
  static void Reflect(Reflector<Mesh>& r) { r.Field("parts", &Mesh::parts); }

 private:
  void Rebuild();

  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  std::vector<std::vector<uint32_t>> perSubMesh_;  // triangles per sub-mesh before packing
  Bounds bounds_;
  uint32_t version_ = 0;
  uint32_t id_;
};
