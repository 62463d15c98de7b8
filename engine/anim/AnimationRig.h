#pragma once
// The parts of a procedural character (designer data, assets/anim/rigs/<Name>.json): named
// nodes under the character's animated root, each with its parent part and rest placement.
//
//   { "$type": "AnimationRig", "parts": [
//       { "name": "Body", "position": [0, 0.9, 0] },
//       { "name": "Head", "parent": "Body", "position": [0, 0.55, 0] } ] }
//
// Clips address parts by path from the root ("Body/Head"). Templates carry the same node
// tree with meshes on the parts; BuildNodes makes it in code. The instanced player bakes
// clips against the rig.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

struct RigPart {
  std::string name;
  std::string parent;  // "" for a part directly under the root; parents come before their children
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();

  static void Reflect(Reflector<RigPart>& r) {
    r.Field("name", &RigPart::name)
        .Field("parent", &RigPart::parent)
        .Field("position", &RigPart::position)
        .Field("rotation", &RigPart::rotation)
        .Field("scale", &RigPart::scale);
  }
};

class AnimationRig final : public Asset {
 public:
  std::vector<RigPart> parts;

  int PartCount() const { return static_cast<int>(parts.size()); }
  // Index of the parent part, or -1 for the root.
  int ParentOf(int part) const;
  // "Body/Head"
  std::string PathOf(int part) const;
  int FindPart(std::string_view path) const;
  // Creates the parts under `root` at rest, reusing children that already carry a part's
  // name (a template's meshes stay). Answers the node of each part, in part order.
  std::vector<Node*> BuildNodes(Node& root) const;

  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<AnimationRig>& r) { r.Field("parts", &AnimationRig::parts); }

 private:
  int FindByName(std::string_view name) const;
};
