#pragma once
// Fires one projectile per direction node, along that node's forward, created under the
// launcher's grandparent (its owner's node), or above the owner's body when that node is
// inside one: the shooting enemy calls LaunchProjectile
// directly, weapons through the "TriggerLaunchProjectile" animation event with the
// launcher's id. A launcher without directions fires along its own forward.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/actors/IProjectileLauncher.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/weapons/Projectile.h"

class ProjectileLauncher : public IProjectileLauncher {
 public:
  Ref<Projectile> projectilePrefab;
  std::vector<Ref<Node>> directions;
  std::string id;

  void TriggerLaunchProjectile(const std::string& launchId);
  void LaunchProjectile() override;

  void Awake() override;

  static void Reflect(Reflector<ProjectileLauncher>& r) {
    r.Field("projectilePrefab", &ProjectileLauncher::projectilePrefab)
        .Field("directions", &ProjectileLauncher::directions)
        .Field("id", &ProjectileLauncher::id);
  }

 private:
  Node* LaunchParent() const;
  void LaunchFrom(Projectile& prefab, Node& from);
};
