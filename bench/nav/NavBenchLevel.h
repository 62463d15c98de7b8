#pragma once
// A run laid out as the level builder does it, in boxes: a start piece, five sections
// (24 x 40 units with side walls, pillars, low walls, a step and a block) each followed by
// a joining bridge, the last by a finish piece. Everything along +z, tops of floors at y = 0.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"

namespace NavBenchLevel {

constexpr int SECTIONS = 5;
constexpr float SECTION_LENGTH = 40.0f;
constexpr float SECTION_HALF_WIDTH = 12.0f;
constexpr float BRIDGE_LENGTH = 12.0f;
constexpr float START_LENGTH = 14.0f;

inline void Box(Scene& scene, Node* parent, const std::string& name, Vector3 min, Vector3 max) {
  Node* n = scene.CreateNode(name, parent);
  n->transform.SetLocalPosition((min + max) * 0.5f);
  n->AddComponent<BoxCollider>()->SetSize(max - min);
}

// Section i starts at this z.
inline float SectionStart(int i) { return START_LENGTH + static_cast<float>(i) * (SECTION_LENGTH + BRIDGE_LENGTH); }
inline float RunLength() { return SectionStart(SECTIONS) + START_LENGTH; }

inline Node* Build(Scene& scene) {
  Node* root = scene.CreateNode("Level");
  Box(scene, root, "Start", {-7, -1, 0}, {7, 0, START_LENGTH});
  for (int i = 0; i < SECTIONS; ++i) {
    const float z0 = SectionStart(i);
    const float z1 = z0 + SECTION_LENGTH;
    const float w = SECTION_HALF_WIDTH;
    Node* s = scene.CreateNode("Section" + std::to_string(i), root);
    Box(scene, s, "Floor", {-w, -1, z0}, {w, 0, z1});
    Box(scene, s, "WallL", {-w, 0, z0}, {-w + 0.5f, 2, z1});
    Box(scene, s, "WallR", {w - 0.5f, 0, z0}, {w, 2, z1});
    for (int p = 0; p < 8; ++p) {
      // Spread without a generator, so every run lays out the same.
      const float x = -9.0f + static_cast<float>((p * 7 + i * 3) % 19);
      const float z = z0 + 4.0f + static_cast<float>((p * 11 + i * 5) % 32);
      Box(scene, s, "Pillar" + std::to_string(p), {x - 0.75f, 0, z - 0.75f}, {x + 0.75f, 3, z + 0.75f});
    }
    Box(scene, s, "LowWallA", {-8, 0, z0 + 12}, {-2, 1, z0 + 12.5f});
    Box(scene, s, "LowWallB", {2, 0, z0 + 26}, {8, 1, z0 + 26.5f});
    Box(scene, s, "Step", {-10, 0, z0 + 30}, {-4, 0.3f, z0 + 36});
    Box(scene, s, "Block", {5, 0, z0 + 4}, {9, 1.5f, z0 + 8});
    const bool last = i == SECTIONS - 1;
    if (last) {
      Box(scene, root, "Finish", {-7, -1, z1}, {7, 0, z1 + START_LENGTH});
    } else {
      Box(scene, root, "Bridge" + std::to_string(i), {-3, -1, z1}, {3, 0, z1 + BRIDGE_LENGTH});
    }
  }
  return root;
}

}  // namespace NavBenchLevel
