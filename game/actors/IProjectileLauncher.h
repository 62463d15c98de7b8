#pragma once
// A gun the shooting enemy fires, implemented by the weapons' projectile launcher: the enemy
// sits below the weapons and only needs to aim the node and pull the trigger.
#include "engine/core/Behaviour.h"

class IProjectileLauncher : public Behaviour {
 public:
  virtual void LaunchProjectile() = 0;
};
