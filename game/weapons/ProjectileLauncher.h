#pragma once
// Fires projectiles from its owner: the shooting enemy calls LaunchProjectile directly,
// weapons from an animation event. Projectiles come later; until then a launch fires nothing.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class ProjectileLauncher : public Behaviour {
 public:
  void LaunchProjectile() {}

  static void Reflect(Reflector<ProjectileLauncher>&) {}
};
