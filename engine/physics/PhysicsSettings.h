#pragma once
// Physics designer data, at assets/settings/PhysicsSettings.json:
//   "layers":   names by layer index (at most 32; "" keeps the built-in name of that index)
//   "ignore":   pairs of layer names that never collide, e.g. [["Pickup", "Enemy"]]
//   "gravity", "solverIterations", "sleepThreshold", "queriesHitTriggers", "contactsPerObject"
// Every other pair collides. Apply() names the layers; PhysicsWorld::ApplySettings applies
// the rest.
#include <string>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"

class PhysicsSettings final : public Asset {
 public:
  std::vector<std::string> layers;
  std::vector<std::vector<std::string>> ignore;
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  int solverIterations = 10;     // [Limit: >= 1]
  float sleepThreshold = 0.05f;  // [Limit: >= 0] m/s (and rad/s) under which a body may sleep
  bool queriesHitTriggers = true;
  // Touching pairs Bullet's contact pools hold per physics object (a body, or a collider
  // without one), reserved before a step so that a crowd's contacts never reach the heap.
  int contactsPerObject = 8;  // [Limit: >= 0]

  static void Reflect(Reflector<PhysicsSettings>& r);
  void Validate(LoadContext& ctx) override;
  // Gives the layers their names (Layers::SetName).
  void Apply() const;
  // The layer index of each ignored pair, after Apply; pairs naming unknown layers are skipped.
  std::vector<std::pair<int, int>> IgnoredLayerPairs() const;
};
